/*
 * Gives checked access to a parsed JSON tree. Nodes share one document and point into its tree,
 * and indexing moves to a child or records the step that was not found. The typed readers pass
 * through Expect, which reports an absent or mismatched value through Fail. Fail then works out
 * the path for the message.
 */
#include "engine/core/JsonNode.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

// Nodes hold plain pointers into `root`, so the tree must not change once Parse has handed out the
// first node.
struct JsonNode::Document {
    std::string source;
    Json root;
};

namespace {

// Also bounds how deep PathTo can recurse.
constexpr int kMaxDepth = 128;

/// Paths are only needed for errors, so they are searched for then instead of carried by every node.
std::optional<std::string> PathTo(const Json& from, const Json* target) {
    // Compares addresses, since equal values may occur in several places. An empty path means
    // found here; no value means not in this branch.
    if (&from == target) return "";
    if (!from.is_structured()) return {};
    for (const auto& entry : from.items()) {
        if (const std::optional<std::string> rest = PathTo(entry.value(), target)) {
            // The path grows from the inside out: ".ratio", then "[2].ratio", then
            // ".gears[2].ratio".
            return from.is_array() ? fmt::format("[{}]{}", entry.key(), *rest) : "." + entry.key() + *rest;
        }
    }
    return {};
}

}  // namespace

JsonNode JsonNode::Parse(std::string_view text, std::string source) {
    const auto limitDepth = [&](int depth, Json::parse_event_t, Json&) {
        // A JsonError is not a Json::exception, so it passes the handler below unchanged.
        if (depth > kMaxDepth) throw JsonError(source + ": is nested too deeply");
        return true;
    };
    try {
        JsonNode node;
        node.document = std::make_shared<Document>(Document{source, Json::parse(text, limitDepth)});
        // Taken only once the document is in its final place on the heap.
        node.value = &node.document->root;
        return node;
    } catch (const Json::exception& error) {
        const std::string_view what = error.what();
        // Cuts the library's bracketed tag off the front. With no bracket, npos + 1 wraps to 0 and
        // the whole message stays.
        throw JsonError(fmt::format("{}:{}", source, what.substr(what.find(']') + 1)));
    }
}

JsonNode JsonNode::TryParse(std::string_view text, std::string source) {
    try {
        return Parse(text, std::move(source));
    } catch (const JsonError&) {
        return {};
    }
}

bool JsonNode::Exists() const {
    // With a missing path `value` is only an ancestor, so a non-null pointer is not enough. JSON
    // null counts as absent.
    return value && missingPath.empty() && !value->is_null();
}

bool JsonNode::IsObject() const {
    return Exists() && value->is_object();
}

bool JsonNode::IsArray() const {
    return Exists() && value->is_array();
}

bool JsonNode::IsString() const {
    return Exists() && value->is_string();
}

bool JsonNode::IsNumber() const {
    return Exists() && value->is_number();
}

bool JsonNode::IsBool() const {
    return Exists() && value->is_boolean();
}

JsonNode JsonNode::operator[](std::string_view key) const {
    if (Exists()) {
        // Looking for a key in a value that exists but is no object throws, while a lookup below
        // an absent value just stays absent.
        const auto member = Expect(IsObject(), "an object").find(key);
        if (member != value->end()) return Child(*member);
    }
    return Missing(fmt::format(".{}", key));
}

JsonNode JsonNode::operator[](size_t index) const {
    // Past the end is absent, not an error, so a default can still apply.
    if (Exists() && index < Expect(IsArray(), "an array").size()) return Child((*value)[index]);
    return Missing(fmt::format("[{}]", index));
}

size_t JsonNode::Size() const {
    return IsArray() || IsObject() ? value->size() : 0;
}

std::vector<JsonNode> JsonNode::Items() const {
    std::vector<JsonNode> items;
    if (!Exists()) return items;
    for (const Json& item : Expect(IsArray(), "an array")) items.push_back(Child(item));
    return items;
}

std::vector<std::pair<std::string, JsonNode>> JsonNode::Members() const {
    std::vector<std::pair<std::string, JsonNode>> members;
    if (!Exists()) return members;
    for (const auto& member : Expect(IsObject(), "an object").items()) {
        members.emplace_back(member.key(), Child(member.value()));
    }
    return members;
}

bool JsonNode::Bool() const {
    return Expect(IsBool(), "true or false").get<bool>();
}

int JsonNode::Int() const {
    const int64_t number = Int64();
    if (!std::in_range<int>(number)) Fail("is out of range");
    return static_cast<int>(number);
}

int64_t JsonNode::Int64() const {
    // IsNumber comes first because it guards `value` against null. 1.0 is refused, being stored as
    // a floating-point number.
    const Json& number = Expect(IsNumber() && value->is_number_integer(), "a whole number");
    // Values above the signed range, such as 9223372036854775808, would otherwise turn negative.
    if (number.is_number_unsigned() && !std::in_range<int64_t>(number.get<uint64_t>())) Fail("is out of range");
    return number.get<int64_t>();
}

float JsonNode::Float() const {
    const double number = Double();
    // Checked before the cast, which is undefined for a finite number beyond float's range, such
    // as 1e39.
    if (std::abs(number) > std::numeric_limits<float>::max()) Fail("is out of range");
    return static_cast<float>(number);
}

double JsonNode::Double() const {
    return Expect(IsNumber(), "a number").get<double>();
}

std::string JsonNode::String() const {
    return Expect(IsString(), "a string").get<std::string>();
}

std::string JsonNode::Dump() const {
    return Exists() ? value->dump() : "null";
}

void JsonNode::Fail(std::string_view problem) const {
    // Joins the path of the nearest existing ancestor to the steps missing below it: ".body" and
    // ".mass" become "body.mass" once the leading dot is gone. A default node has no document to
    // search.
    std::string path = (document ? PathTo(document->root, value).value_or("") : "") + missingPath;
    if (path.starts_with('.')) path.erase(0, 1);
    throw JsonError(
        fmt::format("{}: {} {}", document ? document->source : "JSON", path.empty() ? "the content" : path, problem));
}

// Copying this node carries the shared document along. Call it only on a node that exists, or the
// old missing path would make the child absent.
JsonNode JsonNode::Child(const Json& child) const {
    JsonNode node = *this;
    node.value = &child;
    return node;
}

// `value` stays on the last ancestor found, while the path grows with each further step.
JsonNode JsonNode::Missing(std::string_view step) const {
    JsonNode node = *this;
    node.missingPath += step;
    return node;
}

const Json& JsonNode::Expect(bool matches, std::string_view what) const {
    // Tested first, because an absent value fails the type test as well and should be reported as
    // missing.
    if (!Exists()) Fail("is missing");
    if (!matches) Fail(fmt::format("must be {}", what));
    return *value;
}

size_t JsonNode::IndexIn(std::initializer_list<std::string_view> names) const {
    const auto found = std::ranges::find(names, String());
    if (found == names.end()) Fail(fmt::format("must be one of {}", fmt::join(names, ", ")));
    // Enum casts this position to its type, so the order of `names` decides the result.
    return found - names.begin();
}
