#pragma once

#include "engine/scene/Template.h"

/// The guides of a tandem chase, drawn in code.
namespace tandem {

/// A chevron that points down at the ghost; the mode tints it and turns it to the camera.
Template ArrowSprite();

/// A glowing chevron on the road, pointing along the ghost's travel.
Template WaypointMarker();

}  // namespace tandem
