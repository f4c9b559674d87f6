/*
 * Keeps accounts in a users table and, beside it, SHA-256 digests of the devices that belong to
 * them or have signed in with a password. The constructor creates the tables and brings older
 * databases up to the present columns, in one transaction. Uniqueness is left to the database:
 * writes to users use OR IGNORE, and a count of zero changed rows is turned into a refusal. Names
 * are compared by a folded key stored next to the name as written.
 */
#include "server/backend/store/AccountStore.h"

#include "engine/core/Crypto.h"
#include "engine/core/Guid.h"
#include "net/wire/backend/BackendError.h"
#include "server/backend/store/Database.h"
#include "server/backend/store/NameFold.h"

namespace backend {
namespace {

constexpr char kUsernameTaken[] = "Username is already in use.";
constexpr std::int64_t kPasswordDevicesKept = 16;  ///< a player's phones, tablets and computers, and then some

// The query must select id, username, email and password_hash in this order, as the columns are
// read by position.
std::optional<UserRow> FirstUser(Rows rows) {
    if (!rows.Next()) return std::nullopt;
    return UserRow{rows.Text(0), rows.Text(1), rows.Text(2), rows.Text(3)};
}

}  // namespace

AccountStore::AccountStore(Database& database) : database(database) {
    Transaction transaction(database);
    database.Execute(R"(
        CREATE TABLE IF NOT EXISTS users (
            id TEXT PRIMARY KEY,
            username TEXT NOT NULL UNIQUE,
            email TEXT UNIQUE COLLATE NOCASE,
            password_hash TEXT,
            username_key TEXT);
        CREATE TABLE IF NOT EXISTS devices (
            digest TEXT PRIMARY KEY,
            user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE);
        CREATE INDEX IF NOT EXISTS devices_by_user ON devices(user_id);
        CREATE TABLE IF NOT EXISTS password_devices (
            user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
            digest TEXT NOT NULL,
            PRIMARY KEY (user_id, digest)))");
    // Servers before kept no time of creation.
    const bool dated = [&] {
        Rows columns = database.Query("SELECT COUNT(*) FROM pragma_table_info('users') WHERE name = 'created'");
        columns.Next();
        return columns.Integer(0) > 0;
    }();
    // SQLite's ADD COLUMN has no IF NOT EXISTS, hence the lookup. A new database takes this path
    // as well, since the CREATE TABLE above does not list `created`.
    if (!dated) database.Execute("ALTER TABLE users ADD COLUMN created INTEGER");
    AddUsernameKeys();
    transaction.Commit();
}

// Databases from before folded names get the column, filled in. Of two stored names that fold alike, the older keeps
// its folded name as its key and the newer a key of its own, so that both accounts go on as they are.
void AccountStore::AddUsernameKeys() {
    bool present = false;
    for (Rows columns = database.Query("SELECT name FROM pragma_table_info('users')"); columns.Next();) {
        present = present || columns.Text(0) == "username_key";
    }
    if (!present) database.Execute("ALTER TABLE users ADD COLUMN username_key TEXT");
    // The index can be made before the keys are filled in, as SQLite lets a unique index hold many
    // NULLs.
    database.Execute("CREATE UNIQUE INDEX IF NOT EXISTS users_by_username_key ON users(username_key)");
    // The rows are collected first, so that the updates do not change the table while a query is
    // still reading it.
    std::vector<std::pair<std::string, std::string>> unkeyed;
    for (Rows rows = database.Query("SELECT id, username FROM users WHERE username_key IS NULL ORDER BY rowid");
         rows.Next();) {
        unkeyed.emplace_back(rows.Text(0), rows.Text(1));
    }
    for (const auto& [id, username] : unkeyed) {
        const std::string key = FoldName(username);
        // No row changes when the key is taken. Of two names that both fold to `ann`, the first by
        // rowid gets `ann` and the second `ann`, a line break and its id, which no other account
        // shares.
        if (database.Run("UPDATE OR IGNORE users SET username_key = ? WHERE id = ?", key, id) == 0) {
            database.Run("UPDATE users SET username_key = ? WHERE id = ?", key + '\n' + id, id);
        }
    }
}

// Touches only accounts without a date, so a repeated call does not move one already set.
void AccountStore::DateUnknownCreations(std::int64_t nowTicks) {
    database.Run("UPDATE users SET created = ? WHERE created IS NULL", nowTicks);
}

std::optional<UserRow> AccountStore::Find(const std::string& userId) {
    return FirstUser(database.Query("SELECT id, username, email, password_hash FROM users WHERE id = ?", userId));
}

std::optional<UserRow> AccountStore::FindByEmail(const std::string& email) {
    // The column's NOCASE collation applies to this comparison, so addresses that differ only in
    // the case of ASCII letters match.
    return FirstUser(database.Query("SELECT id, username, email, password_hash FROM users WHERE email = ?", email));
}

std::optional<UserRow> AccountStore::FindByDevice(const std::string& deviceId) {
    return FirstUser(database.Query(
        "SELECT id, username, email, password_hash FROM users JOIN devices ON user_id = id WHERE digest = ?",
        Crypto::Sha256Hex(deviceId)));
}

std::vector<std::string> AccountStore::DeviceDigests(const std::string& userId) {
    std::vector<std::string> digests;
    Rows rows = database.Query("SELECT digest FROM devices WHERE user_id = ? ORDER BY rowid", userId);
    while (rows.Next()) digests.push_back(rows.Text(0));
    return digests;
}

// A made-up name is `driver` and ten hex digits, two for each of the five random bytes. It is
// subject to the same uniqueness as a chosen one, so a clash throws too. The row returned has no
// email or password hash.
UserRow AccountStore::Create(const std::string& username, std::int64_t nowTicks) {
    UserRow user{Guid::New().ToString(),
                 username.empty() ? "driver" + Crypto::ToHex(Crypto::RandomBytes(5)) : username};
    if (database.Run("INSERT OR IGNORE INTO users (id, username, username_key, created) VALUES (?, ?, ?, ?)", user.id,
                     user.username, FoldName(user.username), nowTicks) == 0) {
        throw BackendError::Taken(kUsernameTaken);
    }
    return user;
}

std::int64_t AccountStore::CreatedAt(const std::string& userId) {
    Rows rows = database.Query("SELECT created FROM users WHERE id = ?", userId);
    return rows.Next() ? rows.Integer(0) : 0;
}

void AccountStore::Rename(const std::string& userId, const std::string& username) {
    // The own name succeeds as it stands, also for an account of before folded names whose key is not the folded name.
    if (database.Query("SELECT 1 FROM users WHERE id = ? AND username = ?", userId, username).Next()) return;
    // A unique constraint looks at other rows only, so a player may change just the case of the
    // own name. Zero rows means a clash of name or key, or that no account has this id.
    const int renamed = database.Run("UPDATE OR IGNORE users SET username = ?, username_key = ? WHERE id = ?", username,
                                     FoldName(username), userId);
    if (renamed == 0) {
        throw BackendError::Taken(kUsernameTaken);
    }
}

// Address and hash change together or not at all. Giving the account's own address again is no
// clash, so this can also replace just the password.
void AccountStore::SetEmail(const std::string& userId, const std::string& email, const std::string& passwordHash) {
    const int changed = database.Run("UPDATE OR IGNORE users SET email = ?, password_hash = ? WHERE id = ?", email,
                                     passwordHash, userId);
    if (changed == 0) throw BackendError::Taken("This email address is already in use.");
}

// Adding a device that the user already has does nothing; one that belongs to somebody else is
// refused.
void AccountStore::AddDevice(const std::string& userId, const std::string& deviceId) {
    if (const auto owner = FindByDevice(deviceId)) {
        if (owner->id != userId) throw BackendError::Taken("This device is already in use.");
        return;
    }
    database.Run("INSERT INTO devices (digest, user_id) VALUES (?, ?)", Crypto::Sha256Hex(deviceId), userId);
}

void AccountStore::RememberPasswordDevice(const std::string& userId, const std::string& deviceId) {
    // REPLACE deletes the old row and inserts a new one with a higher rowid, so a device that
    // signs in again counts as the newest.
    database.Run("INSERT OR REPLACE INTO password_devices VALUES (?, ?)", userId, Crypto::Sha256Hex(deviceId));
    // Ordering by rowid makes this a list of the most recent sign-ins: a seventeenth device pushes
    // out the one unused for longest.
    database.Run(R"(
        DELETE FROM password_devices WHERE user_id = ?1 AND rowid NOT IN
            (SELECT rowid FROM password_devices WHERE user_id = ?1 ORDER BY rowid DESC LIMIT ?2))",
                 userId, kPasswordDevicesKept);
}

// An unknown address and an unknown device give the same false.
bool AccountStore::KnowsPasswordDevice(const std::string& email, const std::string& deviceId) {
    return database
        .Query("SELECT 1 FROM password_devices JOIN users ON id = user_id WHERE email = ? AND digest = ?", email,
               Crypto::Sha256Hex(deviceId))
        .Next();
}

void AccountStore::Delete(const std::string& userId) {
    // The device rows go through ON DELETE CASCADE, which SQLite carries out only while foreign
    // keys are enforced on the connection.
    database.Run("DELETE FROM users WHERE id = ?", userId);
}

}  // namespace backend
