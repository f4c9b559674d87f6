/*
 * Finds values by a linear search over the names; `Set` overwrites an existing entry, so a name
 * appears once.
 */
#include "engine/render/ShaderValues.h"

#include <algorithm>

void ShaderValues::Set(std::string_view name, const Color& color) {
    const auto entry = std::ranges::find(entries, name, &Entry::name);
    if (entry == entries.end()) {
        entries.push_back({std::string(name), color});
    } else {
        entry->value = color;
    }
}

// Reads `r` of whatever is stored, so a colour set under this name gives its red part.
std::optional<float> ShaderValues::FindFloat(std::string_view name) const {
    const std::optional<Color> color = FindColor(name);
    return color ? std::optional(color->r) : std::nullopt;
}

std::optional<Color> ShaderValues::FindColor(std::string_view name) const {
    const auto entry = std::ranges::find(entries, name, &Entry::name);
    return entry == entries.end() ? std::nullopt : std::optional(entry->value);
}
