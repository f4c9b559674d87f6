/*
 * Runs a `describe` callback against a JSON tree, to fill a part's fields or to write them out.
 * Reading runs the callback twice on the same source: the check pass converts the values and
 * throws on a bad one, and only the second pass assigns. Nested objects and list items get
 * archives of their own, each with its own known names, so an unknown name is reported at the
 * level where it stands.
 */
#include "game/vehicle/SettingsArchive.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"

namespace Durvane {
namespace {

constexpr int kIndent = 4;

Curve ReadCurve(const JsonNode& node) {
    if (!node.IsArray()) node.Fail("must be an array of keys");
    Curve curve;
    for (const JsonNode& item : node.Items()) {
        if (item.Size() == 2) {
            curve.AddKey(item[0].Float(), item[1].Float());
        } else {
            const auto key = item.As<Vec4>();
            curve.AddKey({key[0], key[1], key[2], key[3]});
        }
    }
    return curve;
}

}  // namespace

SettingsArchive::SettingsArchive(Mode mode, JsonNode source, nlohmann::ordered_json* target)
    : mode(mode), source(std::move(source)), target(target) {}

void SettingsArchive::read(const JsonNode& json, const Describe& describe) {
    for (Mode pass : {Mode::Check, Mode::Read}) SettingsArchive(pass, json, nullptr).run(describe);
}

void SettingsArchive::save(const std::filesystem::path& path, const Describe& describe) {
    if (path.empty()) return;
    nlohmann::ordered_json json;
    SettingsArchive(Mode::Write, {}, &json).run(describe);
    files::WriteAtomically(path, json.dump(kIndent));
}

void SettingsArchive::load(const std::filesystem::path& path, const Describe& describe) {
    if (!path.empty()) read(JsonNode::Parse(files::Read(path), path.string()), describe);
}

void SettingsArchive::run(const Describe& describe) {
    // An absent section skips `describe`, so its fields keep their present values.
    if (mode != Mode::Write && !source) return;
    describe(*this);
    // This has to follow `describe`, which fills `knownNames` as it asks for fields.
    for (const auto& [name, value] : source.Members()) {
        if (std::ranges::find(knownNames, name) == knownNames.end()) value.Fail("is not a setting");
    }
}

JsonNode SettingsArchive::take(const char* name) {
    // Only a view of the name is kept, so it must outlive the archive, as a string literal does.
    knownNames.emplace_back(name);
    return source[name];
}

template <class T>
void SettingsArchive::plain(const char* name, T& value) {
    if (mode == Mode::Write) {
        (*target)[name] = value;
    } else if (const JsonNode node = take(name)) {
        // The conversion runs before `assign` looks at the mode, so a wrong type already throws in
        // the check pass.
        assign(value, node.As<T>());
    }
}

void SettingsArchive::field(const char* name, bool& value) {
    plain(name, value);
}

void SettingsArchive::field(const char* name, int& value) {
    plain(name, value);
}

void SettingsArchive::field(const char* name, float& value) {
    plain(name, value);
}

void SettingsArchive::field(const char* name, std::string& value) {
    plain(name, value);
}

void SettingsArchive::field(const char* name, std::vector<float>& value) {
    plain(name, value);
}

void SettingsArchive::field(const char* name, LayerMask& value) {
    // The mask travels as a signed int: with its top bit set it is stored as a negative number,
    // and the cast back restores the same bits.
    auto bits = static_cast<int>(value.bits);
    plain(name, bits);
    value.bits = static_cast<uint32_t>(bits);
}

void SettingsArchive::field(const char* name, Vec3& value) {
    if (mode == Mode::Write) {
        (*target)[name] = {value.x, value.y, value.z};
    } else if (const JsonNode node = take(name)) {
        assign(value, node.As<Vec3>());
    }
}

void SettingsArchive::field(const char* name, Color& value) {
    if (mode == Mode::Write) {
        (*target)[name] = value.ToHexWithAlpha();
    } else if (const JsonNode node = take(name)) {
        const auto color = Color::Parse(node.String());
        if (!color) node.Fail("must be a colour in hexadecimal");
        assign(value, *color);
    }
}

void SettingsArchive::field(const char* name, Curve& value) {
    if (mode == Mode::Write) {
        // Starting from an explicit array saves a curve without keys as [], which `ReadCurve`
        // accepts; a null would fail there.
        auto& keys = (*target)[name] = nlohmann::ordered_json::array();
        for (const Curve::Key& key : value.Keys()) keys.push_back({key.x, key.y, key.inTangent, key.outTangent});
    } else if (const JsonNode node = take(name)) {
        assign(value, ReadCurve(node));
    }
}

void SettingsArchive::nested(const char* name, const Describe& describe) {
    // The child must finish before the parent gets another field, because an ordered_json object
    // keeps its members in a vector and may move them as it grows.
    SettingsArchive(mode, take(name), target ? &(*target)[name] : nullptr).run(describe);
}

size_t SettingsArchive::listLength(const char* name, size_t current, bool resizable) {
    const JsonNode node = take(name);
    if (!node) return current;
    const size_t count = node.Items().size();
    if (count != current && !resizable) node.Fail("must have " + std::to_string(current) + " items");
    return count;
}

void SettingsArchive::item(const char* name, size_t index, const Describe& describe) {
    // `listLength` has already registered the name, so the source is indexed directly here instead
    // of through `take`.
    SettingsArchive(mode, source[name][index], target ? &(*target)[name][index] : nullptr).run(describe);
}

}  // namespace Durvane
