#pragma once

#include <glm/gtx/euler_angles.hpp>

#include "engine/math/Vector.h"

namespace math {

inline Quat Euler(const Vec3& degrees) {
    const Vec3 angles = glm::radians(degrees);
    return glm::quat_cast(glm::eulerAngleYXZ(angles.y, angles.x, angles.z));
}

inline Vec3 ToEuler(const Quat& rotation) {
    Vec3 angles;
    glm::extractEulerAngleYXZ(glm::mat4_cast(rotation), angles.y, angles.x, angles.z);
    return glm::mod(glm::degrees(angles), 360.f);
}

inline Quat LookRotation(const Vec3& forward, const Vec3& up) {
    return glm::quatLookAtLH(glm::normalize(forward), up);
}

}  // namespace math
