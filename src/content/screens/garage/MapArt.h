#pragma once

#include <string_view>

#include "engine/ui/Sprite.h"

/// A poster of a map, by its scene name: its light and its landmark, along a road. Throws for an unknown name.
Sprite MapArt(std::string_view map);
