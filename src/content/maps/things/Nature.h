#pragma once

#include "content/maps/things/Model.h"

namespace maps {

/// A date palm, for the things that have some of their own.
void ModelPalmAt(Model& model, Vec3 foot, float height);

}  // namespace maps
