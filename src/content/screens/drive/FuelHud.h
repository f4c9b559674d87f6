#pragma once

struct HudSlots;
struct MapLayout;

/// The fuel gauge above the dial, the repair button below the minimap, and the overlay that a dry tank brings up,
/// whose choices stay with it through a pause. The map's fuel stations fill the tank.
void BuildFuelHud(const MapLayout& map, const HudSlots& slots);
