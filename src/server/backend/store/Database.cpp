/*
 * Wraps one SQLite connection so that the stores deal only in literals, bound values and
 * exceptions. A query goes through Prepare, which keeps each compiled statement for reuse, then
 * has its values bound and is stepped by Rows::Next; when the Rows goes away, the statement is
 * reset for its next use. Transaction adds the lock between threads and the undoing of uncommitted
 * work.
 */
#include "server/backend/store/Database.h"

#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

namespace backend {
namespace {

constexpr int kBusyMilliseconds = 5000;

void Check(int result) {
    if (result != SQLITE_OK) throw std::runtime_error(fmt::format("Database error: {}", sqlite3_errstr(result)));
}

/// SQLite gives its journal files the mode of the main file.
void CreateOwnerOnly(const std::filesystem::path& file) {
    if (std::filesystem::exists(file)) return;
    // The mode is given at creation, so the file is never open to others, even for a moment.
    // SQLite takes an empty file as a new database.
    const int descriptor = open(file.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0) throw std::system_error(errno, std::generic_category(), "Cannot create " + file.string());
    close(descriptor);
}

}  // namespace

// The deleter of Rows only resets: the statement itself belongs to the Database's map.
void Rows::Reset::operator()(sqlite3_stmt* statement) const {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

// Stop at the first false: stepping a finished statement again makes SQLite run it anew.
bool Rows::Next() {
    const int result = sqlite3_step(statement.get());
    if (result != SQLITE_ROW && result != SQLITE_DONE) Check(result);
    return result == SQLITE_ROW;
}

std::string Rows::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), column));
    return text ? std::string(text, sqlite3_column_bytes(statement.get(), column)) : std::string();
}

std::int64_t Rows::Integer(int column) const {
    return sqlite3_column_int64(statement.get(), column);
}

void Rows::Bind(int index, std::string_view text) {
    // An empty view may hold a null pointer, which SQLite would bind as NULL and a NOT NULL column
    // would refuse.
    const char* bytes = text.empty() ? "" : text.data();
    Check(sqlite3_bind_text64(statement.get(), index, bytes, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void Rows::Bind(int index, std::int64_t number) {
    Check(sqlite3_bind_int64(statement.get(), index, number));
}

void Database::Close::operator()(sqlite3* connection) const {
    sqlite3_close(connection);
}

void Database::Close::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

Database::Database(const std::filesystem::path& file) {
    if (!file.empty()) CreateOwnerOnly(file);
    sqlite3* opened = nullptr;
    const int result =
        sqlite3_open_v2(file.empty() ? ":memory:" : file.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    // Taken over before the check, because SQLite can hand out a connection to be closed even when
    // opening fails.
    connection.reset(opened);
    Check(result);
    sqlite3_busy_timeout(opened, kBusyMilliseconds);
    // Foreign keys are a setting of the connection; the stores' ON DELETE CASCADE does nothing
    // without it.
    Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON");
}

void Database::Execute(Sql script) {
    Check(sqlite3_exec(connection.get(), script.text, nullptr, nullptr, nullptr));
}

sqlite3_stmt* Database::Prepare(Sql sql) {
    // Keyed by the literal's address, not its characters. A failed compile leaves a null entry,
    // which the next call tries again.
    auto& statement = statements[sql.text];
    if (!statement) {
        sqlite3_stmt* prepared = nullptr;
        Check(sqlite3_prepare_v3(connection.get(), sql.text, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr));
        statement.reset(prepared);
    }
    return statement.get();
}

int Database::Changes() const {
    return sqlite3_changes(connection.get());
}

Transaction::Transaction(Database& database) : database(database), turn(database.turn) {
    // A full disk can make SQLite abandon the outer transaction; what follows must not commit by itself.
    if (database.openTransactions > 0 && sqlite3_get_autocommit(database.connection.get())) Check(SQLITE_ABORT);
    // Outside a transaction, SAVEPOINT begins one. If it throws, the count is still unraised and
    // the destructor does not run.
    database.Run("SAVEPOINT work");
    ++database.openTransactions;
}

Transaction::~Transaction() {
    --database.openTransactions;
    if (committed) return;
    // ROLLBACK TO leaves the savepoint standing, so an inner transaction must also release it. The
    // shared name is no trouble: SQLite takes the newest.
    const char* undo = database.openTransactions > 0 ? "ROLLBACK TO work; RELEASE work" : "ROLLBACK";
    sqlite3_exec(database.connection.get(), undo, nullptr, nullptr, nullptr);
}

void Transaction::Commit() {
    // Should this throw, `committed` stays false and the destructor undoes the work.
    database.Run("RELEASE work");
    committed = true;
}

}  // namespace backend
