/*
 * Builds chat records and turns them into JSON and back. Writing tolerates bad text and reading
 * refuses wrong types, so a record from another client either parses whole or yields nothing.
 */
#include "game/social/chat/ChatMessageData.h"

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/Guid.h"
#include "engine/core/Text.h"

using nlohmann::json;

ChatMessageData::ChatMessageData(std::string sender, std::string message, std::string playerID)
    : id(Guid::New().ToHex()),
      sender(std::move(sender)),
      message(std::move(message)),
      time(DateTime::UtcNow().UnixMilliseconds()),
      playerID(std::move(playerID)) {}

std::string ChatMessageData::ToJson() const {
    json record = json::object();
    record["id"] = id;
    record["sender"] = sender;
    record["message"] = message;
    record["time"] = time;
    record["playerID"] = playerID;
    // Without the replace handler, dump would throw on a name or message holding invalid UTF-8.
    return record.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<ChatMessageData> ChatMessageData::FromJson(std::string_view text) {
    // The round trip through Text repairs bad bytes before parsing. With exceptions off, a syntax
    // error gives a discarded value, which fails the object test below.
    const json record = json::parse(Text::Encode(Text::Decode(text)), nullptr, false);
    if (!record.is_object()) return std::nullopt;
    ChatMessageData data;
    const auto read = [&](const char* name, std::string& field) {
        const auto member = record.find(name);
        // A missing or null member passes and keeps its default, so {"sender":"A"} is accepted
        // with time 0.
        if (member == record.end() || member->is_null()) return true;
        if (!member->is_string()) return false;
        field = member->get<std::string>();
        return true;
    };
    if (!read("id", data.id) || !read("sender", data.sender) || !read("message", data.message) ||
        !read("playerID", data.playerID)) {
        return std::nullopt;
    }
    if (const auto time = record.find("time"); time != record.end() && !time->is_null()) {
        if (!time->is_number_integer()) return std::nullopt;
        data.time = time->get<std::int64_t>();
    }
    return data;
}
