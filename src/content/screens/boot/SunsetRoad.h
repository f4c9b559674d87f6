#pragma once

#include "engine/ui/Sprite.h"

/// The game's key art: a road through the dunes towards the setting sun. The sun is on the right, unless `mirrored`.
Sprite SunsetRoad(bool mirrored);
