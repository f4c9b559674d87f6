#pragma once

namespace maps {

class MapSite;

/// Lays the roads and pads, with their edges, medians and paint.
void Pave(MapSite& site);

/// Whether a road's median is unbroken for `margin` metres each way from a place.
bool HasMedian(const MapSite& site, int road, float distance, float margin = 0.f);

}  // namespace maps
