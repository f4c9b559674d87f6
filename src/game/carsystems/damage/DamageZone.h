#pragma once

#include "engine/math/Vector.h"

enum class DamageZone { Front, Rear, Other };

/// The end of the car that a knock at `localPoint`, in the car's space, is nearer to; a knock on a side is `Other`.
inline DamageZone ZoneOf(Vec3 localPoint) {
    if (std::abs(localPoint.z) <= std::abs(localPoint.x)) return DamageZone::Other;
    return localPoint.z > 0.f ? DamageZone::Front : DamageZone::Rear;
}
