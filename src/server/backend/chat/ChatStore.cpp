/*
 * Keeps chat messages in one SQLite table, numbered by a sequence that serves as both their order
 * and their paging cursor. Add stores a message and writes its number back, Trim cuts a channel
 * down to its newest messages, and List pages through a channel in either direction. The channels
 * share one sequence, so the numbers within a channel rise but may have gaps.
 */
#include "server/backend/chat/ChatStore.h"

#include <limits>

#include "server/backend/store/Database.h"

namespace backend {

ChatStore::ChatStore(Database& database) : database(database) {
    // AUTOINCREMENT keeps the numbers of deleted rows from being used again, so an old cursor
    // never points at a newer message.
    database.Execute(R"(
        CREATE TABLE IF NOT EXISTS chat_messages (
            sequence INTEGER PRIMARY KEY AUTOINCREMENT,
            channel TEXT NOT NULL,
            id TEXT NOT NULL,
            sender_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
            username TEXT NOT NULL,
            create_time TEXT NOT NULL,
            content TEXT NOT NULL);
        CREATE INDEX IF NOT EXISTS chat_messages_by_channel ON chat_messages(channel, sequence);
        CREATE INDEX IF NOT EXISTS chat_messages_by_sender ON chat_messages(sender_id))");
}

void ChatStore::Add(ChatMessage& message) {
    Rows rows = database.Query(R"(
        INSERT INTO chat_messages (channel, id, sender_id, username, create_time, content)
        VALUES (?, ?, ?, ?, ?, ?) RETURNING sequence)",
                               message.channel, message.id, message.senderId, message.username, message.createTime,
                               message.content);
    rows.Next();
    message.sequence = rows.Integer(0);
}

// With 3 kept and sequences 1, 2, 4, 7, 9, the subquery skips 9, 7 and 4 and finds 2, so 1 and 2
// go. With 3 rows or fewer it yields NULL, which matches nothing.
void ChatStore::Trim(const std::string& channel, std::size_t kept) {
    database.Run(R"(
        DELETE FROM chat_messages WHERE channel = ?1 AND sequence <= (
            SELECT sequence FROM chat_messages WHERE channel = ?1 ORDER BY sequence DESC LIMIT 1 OFFSET ?2))",
                 channel, static_cast<std::int64_t>(kept));
}

std::vector<ChatMessage> ChatStore::List(const std::string& channel, std::int64_t from, bool forward, int limit) {
    const auto read = [&](Rows rows) {
        std::vector<ChatMessage> messages;
        while (rows.Next()) {
            // The fields follow the order of ChatMessage, where content precedes the creation
            // time, hence column 5 before 4.
            messages.push_back(
                {rows.Integer(0), channel, rows.Text(1), rows.Text(2), rows.Text(3), rows.Text(5), rows.Text(4)});
        }
        return messages;
    };
    if (forward) {
        return read(database.Query(R"(
            SELECT sequence, id, sender_id, username, create_time, content FROM chat_messages
            WHERE channel = ? AND sequence > ? ORDER BY sequence LIMIT ?)",
                                   channel, from, static_cast<std::int64_t>(limit)));
    }
    // Backward pages come newest first. A cursor of 0 becomes the largest integer, so that every
    // message lies before it; forward needs no such step, as sequences start at 1.
    const std::int64_t before = from > 0 ? from : std::numeric_limits<std::int64_t>::max();
    return read(database.Query(R"(
        SELECT sequence, id, sender_id, username, create_time, content FROM chat_messages
        WHERE channel = ? AND sequence < ? ORDER BY sequence DESC LIMIT ?)",
                               channel, before, static_cast<std::int64_t>(limit)));
}

}  // namespace backend
