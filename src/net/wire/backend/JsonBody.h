#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace backend {

/// A message that is not the JSON that its reader expects.
class MalformedMessage : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// Reads and writes the bodies of messages. A member that is absent or null reads as its type's default; one of
/// another type throws MalformedMessage.
namespace body {

/// Any JSON value. An empty text reads as an object without members.
nlohmann::json Parse(std::string_view text);
std::string Write(const nlohmann::json& value);

const nlohmann::json& Member(const nlohmann::json& object, const char* name);
std::string Text(const nlohmann::json& object, const char* name);
bool Flag(const nlohmann::json& object, const char* name);
std::int64_t Integer(const nlohmann::json& object, const char* name);
double Number(const nlohmann::json& object, const char* name);
std::span<const nlohmann::json> List(const nlohmann::json& object, const char* name);

}  // namespace body
}  // namespace backend
