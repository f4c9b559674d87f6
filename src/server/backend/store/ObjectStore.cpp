/*
 * Keeps players' stored objects in SQL tables, one row for each collection, key and owner, with
 * the size of each written value in a second table. Reads apply the visibility rule inside the
 * query, so an object hidden from the reader and an absent one both come back as nothing. A write
 * first passes an optional version check and then updates both tables, which lets the usage sum
 * work from the sizes alone.
 */
#include "server/backend/store/ObjectStore.h"

#include "engine/core/Crypto.h"
#include "net/wire/backend/BackendError.h"
#include "server/backend/store/Database.h"

namespace backend {
namespace {

// Written as hex, so a version is a text of 32 characters.
constexpr std::size_t kVersionBytes = 16;

// Takes the columns by position, so the SELECT lists of Read and Next must keep this order. No row
// gives no object.
std::optional<StoredObject> FirstObject(Rows rows) {
    if (!rows.Next()) return std::nullopt;
    return StoredObject{.collection = rows.Text(0),
                        .key = rows.Text(1),
                        .value = rows.Text(2),
                        .version = rows.Text(3),
                        .read = static_cast<Permission>(rows.Integer(4)),
                        .write = static_cast<Permission>(rows.Integer(5)),
                        .userId = rows.Text(6)};
}

}  // namespace

// The primary key of objects begins with the collection, so finding one user's objects needs an
// index of its own. That of object_sizes begins with the user, which already serves the sum in
// UsageOf.
ObjectStore::ObjectStore(Database& database) : database(database) {
    // The value comes last, so that reading the other columns does not walk through it.
    database.Execute(R"(
        CREATE TABLE IF NOT EXISTS objects (
            collection TEXT NOT NULL,
            key TEXT NOT NULL,
            user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
            version TEXT NOT NULL,
            read INTEGER NOT NULL,
            write INTEGER NOT NULL,
            value TEXT NOT NULL,
            PRIMARY KEY (collection, key, user_id));
        CREATE INDEX IF NOT EXISTS objects_by_user ON objects(user_id);
        CREATE TABLE IF NOT EXISTS object_sizes (
            collection TEXT NOT NULL,
            key TEXT NOT NULL,
            user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
            bytes INTEGER NOT NULL,
            PRIMARY KEY (user_id, collection, key)))");
}

std::optional<StoredObject> ObjectStore::Read(const ObjectId& id, const std::string& readerId) {
    return FirstObject(database.Query(R"(
        SELECT collection, key, value, version, read, write, user_id FROM objects
        WHERE collection = ? AND key = ? AND user_id = ? AND (user_id = ? OR read = 2))",
                                      id.collection, id.key, id.userId, readerId));
}

std::optional<StoredObject> ObjectStore::Next(const ObjectId& previous, const std::string& ownerId,
                                              const std::string& readerId) {
    // Key and owner are compared as a pair: after ("a", "u2") come ("a", "u3") and ("b", "u1"),
    // but not ("a", "u1"). The previous object need not exist any more, so a walk carries on past
    // one deleted meanwhile.
    return FirstObject(database.Query(R"(
        SELECT collection, key, value, version, read, write, user_id FROM objects
        WHERE collection = ?1 AND (key, user_id) > (?2, ?3) AND ?4 IN ('', user_id) AND (user_id = ?5 OR read = 2)
        ORDER BY key, user_id LIMIT 1)",
                                      previous.collection, previous.key, previous.userId, ownerId, readerId));
}

// The row belongs to `ownerId`; `object.userId` is not used. `object.version` is only the version
// the writer expects, and a new one is stored in its place.
std::string ObjectStore::Write(const StoredObject& object, const std::string& ownerId) {
    if (!VersionAllows(object, ownerId)) throw BackendError::Invalid("The write was refused: version check failed.");
    // Random, not a hash of the value: of two writers with the same value, still only one wins.
    std::string version = Crypto::ToHex(Crypto::RandomBytes(kVersionBytes));
    database.Run(R"(
        INSERT INTO objects (collection, key, user_id, version, read, write, value) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)
        ON CONFLICT DO UPDATE SET version = ?4, read = ?5, write = ?6, value = ?7)",
                 object.collection, object.key, ownerId, version, static_cast<int>(object.read),
                 static_cast<int>(object.write), object.value);
    // Kept apart, so that a player's total is added up without reading any value.
    database.Run(R"(
        INSERT INTO object_sizes (collection, key, user_id, bytes) VALUES (?1, ?2, ?3, ?4)
        ON CONFLICT DO UPDATE SET bytes = ?4)",
                 object.collection, object.key, ownerId, static_cast<std::int64_t>(object.value.size()));
    return version;
}

ObjectStore::Usage ObjectStore::UsageOf(const std::string& ownerId) {
    // An aggregate without GROUP BY gives exactly one row, so the results of Next need no check.
    // COALESCE turns the NULL sum of a user without rows into 0.
    Rows count = database.Query("SELECT COUNT(*) FROM objects WHERE user_id = ?", ownerId);
    count.Next();
    Rows bytes = database.Query("SELECT COALESCE(SUM(bytes), 0) FROM object_sizes WHERE user_id = ?", ownerId);
    bytes.Next();
    return {static_cast<std::size_t>(count.Integer(0)), static_cast<std::size_t>(bytes.Integer(0))};
}

// An empty version asks for no check. Otherwise kCreateOnly stands for the version of a row that
// is not there: a write carrying it passes while nothing is stored, and one naming an earlier
// version fails once the object is gone.
bool ObjectStore::VersionAllows(const StoredObject& object, const std::string& ownerId) {
    if (object.version.empty()) return true;
    Rows stored = database.Query("SELECT version FROM objects WHERE collection = ? AND key = ? AND user_id = ?",
                                 object.collection, object.key, ownerId);
    return object.version == (stored.Next() ? stored.Text(0) : kCreateOnly);
}

}  // namespace backend
