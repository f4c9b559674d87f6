#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace backend {

class Database;

/// A message as it is stored, sent live and listed.
struct ChatMessage {
    std::int64_t sequence = 0;  ///< orders the channel's messages; the history's cursors are made of it
    std::string channel;        ///< the channel's name
    std::string id;             ///< a UUID
    std::string senderId;
    std::string username;
    std::string content;
    std::string createTime;  ///< ISO 8601 UTC, with milliseconds
};

/// The table of chat messages. A message goes with its sender's account.
class ChatStore {
public:
    explicit ChatStore(Database& database);

    /// Gives the message its sequence number.
    void Add(ChatMessage& message);
    /// Removes all but the newest `kept` messages of the channel.
    void Trim(const std::string& channel, std::size_t kept);

    /// Up to `limit` messages after (`forward`) or before the one numbered `from`; 0 starts at the oldest or newest.
    std::vector<ChatMessage> List(const std::string& channel, std::int64_t from, bool forward, int limit);

private:
    Database& database;
};

}  // namespace backend
