#pragma once

#include <array>
#include <string_view>

#include "engine/text/Caption.h"

/// What the maps are called.
namespace MapNames {

/// The scene names, by map index.
inline constexpr std::array<std::string_view, 5> kScenes = {"AlFurousiya", "Baramel", "OthaimAlSali", "City", "Binban"};

/// The name that players see of a map, or of "Roleplay". Spaces are ignored, and an unknown name stays as it is.
Caption Display(std::string_view mapName);

}  // namespace MapNames
