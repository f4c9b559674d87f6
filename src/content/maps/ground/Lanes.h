#pragma once

namespace maps {

class MapSite;

/// Fills in the layout's lanes, spawn poses and respawn points.
void AddLanes(MapSite& site);

}  // namespace maps
