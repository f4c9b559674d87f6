#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// One chat message as the players' games write it, carried as JSON on both channels. Any client can write any of
/// its members, so the sender's id is checked against the channel's own stamp before it is believed.
struct ChatMessageData {
    std::string id;  ///< 32 lower-case hexadecimal digits
    std::string sender;
    std::string message;
    std::int64_t time = 0;  ///< Unix milliseconds, UTC
    std::string playerID;

    ChatMessageData() = default;
    /// A new message, with a fresh id and the current time.
    ChatMessageData(std::string sender, std::string message, std::string playerID);

    std::string ToJson() const;
    /// None for a text that is no JSON object or holds a member of the wrong type. Invalid UTF-8 reads as U+FFFD.
    static std::optional<ChatMessageData> FromJson(std::string_view text);
};
