#pragma once

namespace maps {

class MapSite;

/// The plain beyond the terrain, and the cliffs that stand on it.
void AddHorizon(MapSite& site);

}  // namespace maps
