/*
 * Keeps one row for each sign-in, and a separate list of users whose tokens without a session no
 * longer count. A session starts at generation 1, is found by its id, moves on one generation with
 * each rotation and ends when its row is deleted. Times and generations are only stored here,
 * never compared, so Find also gives a session that has expired and its caller must judge that.
 */
#include "server/backend/store/SessionStore.h"

#include "engine/core/Guid.h"
#include "server/backend/store/Database.h"

namespace backend {

SessionStore::SessionStore(Database& database) : database(database) {
    database.Execute(R"(
        CREATE TABLE IF NOT EXISTS sessions (
            id TEXT PRIMARY KEY,
            user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
            generation INTEGER NOT NULL,
            previous_until INTEGER NOT NULL,
            expires_at INTEGER NOT NULL);
        CREATE INDEX IF NOT EXISTS sessions_by_user ON sessions(user_id);
        CREATE TABLE IF NOT EXISTS unnamed_tokens_ended (
            user_id TEXT PRIMARY KEY REFERENCES users(id) ON DELETE CASCADE))");
}

SessionRow SessionStore::Create(const std::string& userId, std::int64_t expiresAt) {
    SessionRow session{.id = Guid::New().ToString(), .userId = userId, .expiresAt = expiresAt};
    // Binds by the table's column order, so a change to the columns must be made here too.
    database.Run("INSERT INTO sessions VALUES (?, ?, ?, ?, ?)", session.id, userId, session.generation,
                 session.previousUntil, expiresAt);
    return session;
}

std::optional<SessionRow> SessionStore::Find(const std::string& sessionId) {
    Rows rows = database.Query("SELECT id, user_id, generation, previous_until, expires_at FROM sessions WHERE id = ?",
                               sessionId);
    if (!rows.Next()) return std::nullopt;
    return SessionRow{rows.Text(0), rows.Text(1), rows.Integer(2), rows.Integer(3), rows.Integer(4)};
}

SessionRow SessionStore::Rotate(SessionRow session, std::int64_t graceUntil) {
    // `session` is a copy, so the caller must go on with the returned row. The end of the session
    // stays as it was: rotating does not lengthen it.
    ++session.generation;
    session.previousUntil = graceUntil;
    database.Run("UPDATE sessions SET generation = ?, previous_until = ? WHERE id = ?", session.generation, graceUntil,
                 session.id);
    return session;
}

void SessionStore::End(const std::string& sessionId) {
    database.Run("DELETE FROM sessions WHERE id = ?", sessionId);
}

void SessionStore::EndUnnamedTokens(const std::string& userId) {
    // Ending them twice is harmless, since the second row for the same user is ignored.
    database.Run("INSERT OR IGNORE INTO unnamed_tokens_ended VALUES (?)", userId);
}

void SessionStore::EndAllBut(const std::string& userId, const std::string& kept) {
    // A `kept` that matches none of the user's sessions ends them all.
    database.Run("DELETE FROM sessions WHERE user_id = ? AND id != ?", userId, kept);
    EndUnnamedTokens(userId);
}

bool SessionStore::AcceptsUnnamedTokens(const std::string& userId) {
    // No row means yes, so a user is accepted until EndUnnamedTokens adds one.
    return !database.Query("SELECT 1 FROM unnamed_tokens_ended WHERE user_id = ?", userId).Next();
}

}  // namespace backend
