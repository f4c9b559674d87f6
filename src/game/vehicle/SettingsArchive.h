#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/JsonNode.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/scene/Layer.h"

namespace Durvane {

/// Reads settings from JSON or writes them to it. A part names its fields once, in `describe`, which serves both ways.
class SettingsArchive {
public:
    using Describe = std::function<void(SettingsArchive&)>;

    /// Overwrites the fields that `json` names. A wrong type or an unknown name throws JsonError and changes nothing.
    static void read(const JsonNode& json, const Describe& describe);

    /// Both do nothing with an empty path.
    static void save(const std::filesystem::path& path, const Describe& describe);
    static void load(const std::filesystem::path& path, const Describe& describe);

    void field(const char* name, bool& value);
    void field(const char* name, int& value);
    void field(const char* name, float& value);
    void field(const char* name, std::string& value);
    void field(const char* name, std::vector<float>& value);
    void field(const char* name, Vec3& value);
    /// As "RRGGBBAA".
    void field(const char* name, Color& value);
    /// As keys [x, y], which get automatic tangents, or [x, y, inTangent, outTangent].
    void field(const char* name, Curve& value);
    void field(const char* name, LayerMask& value);

    /// An enumeration, by the names of its values in their order.
    template <class Enum>
    void field(const char* name, Enum& value, std::initializer_list<std::string_view> names) {
        if (mode == Mode::Write) {
            std::string text(std::data(names)[static_cast<size_t>(value)]);
            field(name, text);
        } else if (const JsonNode node = take(name)) {
            assign(value, node.Enum<Enum>(names));
        }
    }

    /// A nested object with a `describe` of its own.
    template <class Part>
    void part(const char* name, Part& value) {
        nested(name, [&](SettingsArchive& inner) { value.describe(inner); });
    }

    /// A list of nested objects. Unless `resizable`, the list that is read must be as long as `values`.
    template <class Part>
    void parts(const char* name, std::vector<Part>& values, bool resizable) {
        const size_t count = listLength(name, values.size(), resizable);
        std::vector<Part> trial(mode == Mode::Check ? count : 0);
        std::vector<Part>& target = mode == Mode::Check ? trial : values;
        target.resize(count);
        for (size_t i = 0; i < count; ++i) item(name, i, [&](SettingsArchive& inner) { target[i].describe(inner); });
    }

private:
    /// Reading takes two passes, of which the first only checks.
    enum class Mode { Check, Read, Write };

    SettingsArchive(Mode mode, JsonNode source, nlohmann::ordered_json* target);

    template <class T>
    void assign(T& value, T read) const {
        if (mode == Mode::Read) value = std::move(read);
    }

    template <class T>
    void plain(const char* name, T& value);
    JsonNode take(const char* name);
    void run(const Describe& describe);
    void nested(const char* name, const Describe& describe);
    size_t listLength(const char* name, size_t current, bool resizable);
    void item(const char* name, size_t index, const Describe& describe);

    Mode mode;
    JsonNode source;
    nlohmann::ordered_json* target;
    std::vector<std::string_view> knownNames;
};

}  // namespace Durvane
