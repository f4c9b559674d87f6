#pragma once

#include "content/maps/MapPlan.h"
#include "content/maps/ground/Verge.h"

/// Paint, and the rubber that earlier drivers left.
namespace maps {

/// Line 0 is the innermost of one side of a road, and line `lanes` the one at its shoulder.
float LineOffset(const MapPlan::Road& road, int line);
void AddLaneLine(MapSite& site, const MapPlan::Road& road, int line, const Verge& stretch);

/// Tyre marks along a stretch between two junctions, and in town a crossing at each end.
void AddRoadWear(MapSite& site, const MapPlan::Road& road, const Verge& stretch);
void PaintPad(Model& model, const MapPlan::Pad& pad);

}  // namespace maps
