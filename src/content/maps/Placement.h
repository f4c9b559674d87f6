#pragma once

namespace maps {

class MapSite;
class Terrain;

/// Landmarks stand where the plan says, even on paving. Rows and scatters skip the places that have no room.
void PlaceLandmarks(MapSite& site);
void PlaceRows(MapSite& site);
/// Without a terrain, the aligned scatters, which the dunes then keep away from; with one, the others.
void PlaceScatters(MapSite& site, const Terrain* terrain);

}  // namespace maps
