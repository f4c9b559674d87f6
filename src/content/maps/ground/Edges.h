#pragma once

#include "content/maps/MapPlan.h"
#include "content/maps/ground/Verge.h"

/// Kerbs, sidewalks and barriers, for the eye and for the wheels.
namespace maps {

void AddEdge(MapSite& site, MapPlan::Edge edge, const Verge& rim);
void AddMedian(MapSite& site, MapPlan::Median median, const Verge& middle);
/// `rim` has the island on its outward side.
void AddIsland(MapSite& site, const Verge& rim, float radius);

}  // namespace maps
