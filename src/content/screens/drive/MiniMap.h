#pragma once

#include "engine/ui/Sprite.h"

class MiniMapController;
class Object;
struct MapLayout;

/// Builds the minimap into the top left corner of `hud`, and marks the map's fuel stations and speed cameras on it.
MiniMapController& BuildMiniMap(Object& hud, const MapLayout& map);

/// Gives a player's car its icon on the minimap.
void FitMiniMapMarker(Object& car);

/// The icon of a car that its player has left.
Sprite ParkedCarIcon();
