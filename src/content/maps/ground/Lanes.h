#pragma once

#include "content/maps/MapPlan.h"

namespace maps {

class MapSite;

/// How far a lane swings out here to pass the island of a roundabout.
float Swing(const MapPlan& plan, const MapPlan::Road& road, Vec3 position);

/// Fills in the layout's lanes, spawn poses and respawn points.
void AddLanes(MapSite& site);

}  // namespace maps
