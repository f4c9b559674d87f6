#pragma once

#include "engine/math/Vector.h"

struct Pose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
};
