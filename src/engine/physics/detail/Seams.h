#pragma once

#include "engine/physics/detail/ColliderTree.h"

namespace physics {

/// A shape that slides over a mesh also meets the edges between its triangles, as if they were steps. When the static
/// ground goes on beyond the edge of this `contact`, gives the normal of the surface, on the side of `viewpoint`.
std::optional<Vec3> NormalAcrossSeam(const ColliderTree& tree, const RayHit& contact, Vec3 viewpoint);

}  // namespace physics
