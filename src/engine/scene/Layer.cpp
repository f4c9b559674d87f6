/*
 * Turns a layer's name into its enum value by its position in a table, matching case exactly.
 */
#include "engine/scene/Layer.h"

#include <algorithm>
#include <array>

std::optional<Layer> LayerNamed(std::string_view name) {
    // Follows the enum's order, of which the assertion checks only the length: "Road", at index 2,
    // gives `Layer::Road`.
    static constexpr std::array kNames{"Default",  "UI",      "Road",   "Ground",  "Car",     "Traffic",
                                       "Obstacle", "Scenery", "Detail", "Trigger", "Preview", "Character"};
    static_assert(kNames.size() == static_cast<size_t>(Layer::Count));
    const auto found = std::ranges::find(kNames, name);
    if (found == kNames.end()) return std::nullopt;
    return static_cast<Layer>(found - kNames.begin());
}
