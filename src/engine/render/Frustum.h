#pragma once

#include <array>

#include "engine/math/Bounds.h"
#include "engine/math/Vector.h"

/// The space that a view can see.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection) {
        const Mat4 rows = glm::transpose(viewProjection);
        for (int axis = 0; axis < 3; ++axis) {
            planes[2 * axis] = rows[3] + rows[axis];
            planes[2 * axis + 1] = rows[3] - rows[axis];
        }
    }

    /// May say yes for a box that lies just outside a corner.
    bool Touches(const Bounds& bounds) const {
        for (const Vec4& plane : planes) {
            const Vec3 normal(plane);
            if (glm::dot(normal, bounds.Center()) + plane.w < -glm::dot(glm::abs(normal), bounds.Extents()))
                return false;
        }
        return true;
    }

private:
    std::array<Vec4, 6> planes;
};
