#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace backend {

/// A message of a chat channel, the same live on the socket and in the history. The server stamps the sender.
struct ChannelMessage {
    std::string channelId;
    std::string messageId;  ///< may be empty
    std::string senderId;
    std::string username;
    std::string content;     ///< the text of a JSON object
    std::string createTime;  ///< ISO 8601; may be empty
};

struct ChannelMessagePage {
    std::vector<ChannelMessage> messages;
    std::string nextCursor;  ///< empty on the last page
};

/// Throws MalformedMessage for members of the wrong type.
ChannelMessage ReadChannelMessage(const nlohmann::json& message);

}  // namespace backend
