/*
 * Keeps relations between players as directed rows, so that a pair normally has two, one for each
 * side, and a change to both takes two calls of Set or Remove. Each Set gives its row a new
 * `change` number, which both the paging of List and the trimming of KeepNewestReceived go by. A
 * separate table holds the times of invitations by address, for counting within a span of time.
 */
#include "server/backend/store/FriendStore.h"

#include "server/backend/store/Database.h"

namespace backend {

FriendStore::FriendStore(Database& database) : database(database) {
    // The rowid `change` of a replaced row is new and larger than every other, which orders the list by change.
    database.Execute(R"(
        CREATE TABLE IF NOT EXISTS friend_relations (
            change INTEGER PRIMARY KEY,
            user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
            other_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
            state INTEGER NOT NULL,
            update_time INTEGER NOT NULL,
            UNIQUE (user_id, other_id));
        CREATE INDEX IF NOT EXISTS friend_relations_by_change ON friend_relations(user_id, change);
        CREATE INDEX IF NOT EXISTS friend_relations_by_other ON friend_relations(other_id);
        CREATE TABLE IF NOT EXISTS friend_invitations_sent (
            address TEXT NOT NULL,
            sent INTEGER NOT NULL);
        CREATE INDEX IF NOT EXISTS friend_invitations_by_address ON friend_invitations_sent(address, sent))");
}

// Empty means no relation, which must be told apart from Friends, whose value is 0.
std::optional<FriendState> FriendStore::StateOf(const std::string& userId, const std::string& otherId) {
    Rows rows =
        database.Query("SELECT state FROM friend_relations WHERE user_id = ? AND other_id = ?", userId, otherId);
    if (!rows.Next()) return std::nullopt;
    return static_cast<FriendState>(rows.Integer(0));
}

// Blocked players and invitations sent count as well as friends.
int FriendStore::CountOf(const std::string& userId) {
    Rows rows = database.Query("SELECT COUNT(*) FROM friend_relations WHERE user_id = ? AND state != ?", userId,
                               static_cast<std::int64_t>(FriendState::InvitationReceived));
    rows.Next();
    return static_cast<int>(rows.Integer(0));
}

// With `kept` 2 and invitations at changes 5, 7 and 9, OFFSET skips 9 and 7, and the sender at 5
// is removed. LIMIT -1 means no limit; SQLite takes an OFFSET only after a LIMIT.
void FriendStore::KeepNewestReceived(const std::string& userId, int kept) {
    std::vector<std::string> senders;
    {
        Rows rows = database.Query(R"(
            SELECT other_id FROM friend_relations WHERE user_id = ?1 AND state = ?2
            ORDER BY change DESC LIMIT -1 OFFSET ?3)",
                                   userId, static_cast<std::int64_t>(FriendState::InvitationReceived),
                                   static_cast<std::int64_t>(kept));
        while (rows.Next()) senders.push_back(rows.Text(0));
    }
    // The names were gathered first, so the query is finished before its table changes. Both rows
    // of the pair go, or the sender would still see an invitation as sent.
    for (const std::string& sender : senders) {
        Remove(userId, sender);
        Remove(sender, userId);
    }
}

// Whatever is left after the deletion is the count: for `sinceTicks` 100, entries at 99, 100 and
// 130 give 2. An invitation about to be sent is not in it until NoteInvitationFrom is called.
int FriendStore::InvitationsFrom(const std::string& address, std::int64_t sinceTicks) {
    database.Run("DELETE FROM friend_invitations_sent WHERE address = ? AND sent < ?", address, sinceTicks);
    Rows rows = database.Query("SELECT COUNT(*) FROM friend_invitations_sent WHERE address = ?", address);
    rows.Next();
    return static_cast<int>(rows.Integer(0));
}

void FriendStore::NoteInvitationFrom(const std::string& address, std::int64_t nowTicks) {
    database.Run("INSERT INTO friend_invitations_sent VALUES (?, ?)", address, nowTicks);
}

// REPLACE deletes the pair's old row and inserts another, so a relation set again moves to the end
// of List even if its state is the same.
void FriendStore::Set(const std::string& userId, const std::string& otherId, FriendState state, std::int64_t nowTicks) {
    database.Run("INSERT OR REPLACE INTO friend_relations (user_id, other_id, state, update_time) VALUES (?, ?, ?, ?)",
                 userId, otherId, static_cast<std::int64_t>(state), nowTicks);
}

void FriendStore::Remove(const std::string& userId, const std::string& otherId) {
    database.Run("DELETE FROM friend_relations WHERE user_id = ? AND other_id = ?", userId, otherId);
}

// To go on, pass the `change` of the last row received; 0 starts at the beginning, as SQLite
// numbers these rows from 1. The name comes from `users` at the time of the call.
std::vector<FriendRow> FriendStore::List(const std::string& userId, std::optional<FriendState> state,
                                         std::int64_t afterChange, int limit) {
    // -1 stands for every state.
    const std::int64_t wanted = state ? static_cast<std::int64_t>(*state) : -1;
    Rows rows = database.Query(R"(
        SELECT r.other_id, u.username, r.state, r.update_time, r.change
        FROM friend_relations r JOIN users u ON u.id = r.other_id
        WHERE r.user_id = ? AND r.change > ? AND (? < 0 OR r.state = ?)
        ORDER BY r.change LIMIT ?)",
                               userId, afterChange, wanted, wanted, static_cast<std::int64_t>(limit));
    std::vector<FriendRow> found;
    while (rows.Next()) {
        found.push_back(
            {rows.Text(0), rows.Text(1), static_cast<FriendState>(rows.Integer(2)), rows.Integer(3), rows.Integer(4)});
    }
    return found;
}

}  // namespace backend
