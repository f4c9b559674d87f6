/*
 * Turns JSON text into a SaveValue tree without first building the library's own document. The
 * parser's events reach a builder that keeps unfinished containers on a stack: a finished value
 * goes into the top one, and a closed container is handed to its parent in the same way, until the
 * root is complete. Errors leave as InvalidDataError straight through the parser.
 */
#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/playerdata/InvalidDataError.h"
#include "game/playerdata/json/SaveJson.h"

namespace {

void RequireDistinctNames(const SaveValue::Members& members) {
    // Names in strictly ascending order cannot repeat, so that case needs no copy or sort. Names
    // such as "b", "a" are merely out of order and go on to the full check.
    const auto outOfOrder = std::ranges::adjacent_find(members, std::greater_equal(), &SaveValue::Member::name);
    if (outOfOrder == members.end()) return;

    std::vector<std::string_view> names;
    for (const SaveValue::Member& member : members) names.push_back(member.name);
    std::ranges::sort(names);
    if (std::ranges::adjacent_find(names) != names.end()) throw InvalidDataError("Save JSON has a duplicate member.");
}

/// Builds a SaveValue from the events of the JSON library's parser.
class TreeBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    SaveValue TakeRoot() { return std::move(root); }

    bool null() override { return Add({}); }
    bool boolean(bool value) override { return Add({value}); }
    bool number_integer(number_integer_t value) override { return Add({value}); }
    bool string(string_t& value) override { return Add({value}); }
    bool binary(binary_t&) override { return false; }

    bool number_unsigned(number_unsigned_t value) override {
        // The parser reports non-negative integers here. Those above 9223372036854775807 do not
        // fit int64_t and keep their digits as text.
        if (std::in_range<int64_t>(value)) return Add({static_cast<int64_t>(value)});
        return Add({SaveValue::Verbatim{std::to_string(value)}});
    }

    bool number_float(number_float_t value, const string_t& text) override {
        // An integer too large for 64 bits is reported as a float. Its text has only digits and
        // perhaps a minus, so it is kept as written; 1.5 or 1e3 becomes a double.
        if (text.find_first_not_of("-0123456789") == std::string::npos) return Add({SaveValue::Verbatim{text}});
        return Add({value});
    }

    bool start_array(size_t) override { return Open({SaveValue::Array()}); }
    bool end_array() override { return Close(); }
    bool start_object(size_t) override { return Open({SaveValue::Members()}); }

    bool key(string_t& name) override {
        // The null holds the place until Add overwrites it, which for a nested container happens
        // only when that closes.
        open.back().As<SaveValue::Members>()->push_back({name, {}});
        return true;
    }

    bool end_object() override {
        RequireDistinctNames(*open.back().As<SaveValue::Members>());
        return Close();
    }

    bool parse_error(size_t position, const std::string&, const nlohmann::json::exception&) override {
        if (complete) throw InvalidDataError("Save JSON contains trailing content.");
        // The library's own message quotes the text, which may hold a credential.
        throw InvalidDataError("Save JSON is malformed at byte " + std::to_string(position) + ".");
    }

private:
    bool Add(SaveValue value) {
        if (open.empty()) {
            root = std::move(value);
            complete = true;
        } else if (SaveValue::Array* items = open.back().As<SaveValue::Array>()) {
            items->push_back(std::move(value));
        } else {
            open.back().As<SaveValue::Members>()->back().value = std::move(value);
        }
        return true;
    }

    bool Open(SaveValue container) {
        // Counts the containers already open, so 128 levels pass and the 129th throws.
        if (open.size() >= SaveJson::kMaxDepth) throw InvalidDataError("Save JSON exceeds the maximum depth.");
        open.push_back(std::move(container));
        return true;
    }

    bool Close() {
        // Moved out before the pop destroys it; the pop must precede Add, or the container would
        // be added to itself instead of its parent.
        SaveValue container = std::move(open.back());
        open.pop_back();
        return Add(std::move(container));
    }

    // Outermost container first. Empty both before the root begins and after it ends, which is how
    // Add recognises the root.
    std::vector<SaveValue> open;
    SaveValue root;
    bool complete = false;
};

}  // namespace

SaveValue SaveJson::Parse(std::string_view text) {
    TreeBuilder builder;
    // The two flags demand that nothing follows the value and let comments pass.
    nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true, true);
    // The library takes a zero byte for the end of the text.
    if (text.find('\0') != std::string_view::npos) throw InvalidDataError("Save JSON contains trailing content.");
    return builder.TakeRoot();
}
