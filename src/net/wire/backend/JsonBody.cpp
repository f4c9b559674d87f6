/*
 * Turns text into JSON and back, and reads typed members out of it. The typed readers all fetch
 * through `Member`, which hands them null for an absent member, so each needs just one null test
 * for its default before it checks the type.
 */
#include "net/wire/backend/JsonBody.h"

#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace backend::body {
namespace {

[[noreturn]] void WrongType(const char* name, const char* expected) {
    throw MalformedMessage(fmt::format("The member \"{}\" must be {}.", name, expected));
}

}  // namespace

json Parse(std::string_view text) {
    if (text.empty()) return json::object();
    // With exceptions switched off, a syntax error comes back as a discarded value.
    json value = json::parse(text, nullptr, false);
    // The parser's own message quotes the input, which may hold a password.
    if (value.is_discarded()) throw MalformedMessage("The body is not valid JSON.");
    return value;
}

std::string Write(const json& value) {
    // Compact output on one line. Invalid UTF-8 is replaced, where the default handler would
    // throw.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

const json& Member(const json& object, const char* name) {
    // A lasting null, so that a reference to it can be returned. As a null object is accepted too,
    // lookups can be chained through an absent member.
    static const json kAbsent;
    if (object.is_null()) return kAbsent;
    if (!object.is_object()) WrongType(name, "inside an object");
    auto member = object.find(name);
    return member == object.end() ? kAbsent : *member;
}

std::string Text(const json& object, const char* name) {
    const json& member = Member(object, name);
    if (member.is_null()) return {};
    if (!member.is_string()) WrongType(name, "a text");
    return member.get<std::string>();
}

bool Flag(const json& object, const char* name) {
    const json& member = Member(object, name);
    if (member.is_null()) return false;
    if (!member.is_boolean()) WrongType(name, "true or false");
    return member.get<bool>();
}

std::int64_t Integer(const json& object, const char* name) {
    constexpr std::uint64_t kLargest = std::numeric_limits<std::int64_t>::max();
    const json& member = Member(object, name);
    if (member.is_null()) return 0;
    // 9223372036854775808 is held as unsigned and would turn negative in the conversion below. A
    // number written as 1.0 is a float and is refused as well.
    const bool tooLarge = member.is_number_unsigned() && member.get<std::uint64_t>() > kLargest;
    if (!member.is_number_integer() || tooLarge) WrongType(name, "a whole number");
    return member.get<std::int64_t>();
}

double Number(const json& object, const char* name) {
    const json& member = Member(object, name);
    if (member.is_null()) return 0;
    if (!member.is_number()) WrongType(name, "a number");
    return member.get<double>();
}

// The span points into `object`, which must outlive it and stay unchanged meanwhile.
std::span<const json> List(const json& object, const char* name) {
    const json& member = Member(object, name);
    if (member.is_null()) return {};
    if (!member.is_array()) WrongType(name, "a list");
    return member.get_ref<const json::array_t&>();
}

}  // namespace backend::body
