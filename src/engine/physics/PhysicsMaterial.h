#pragma once

#include <memory>
#include <string>

/// What a surface is made of. Colliders share materials; one without behaves like the defaults here.
struct PhysicsMaterial {
    /// How the values of two touching surfaces are merged. Of two different rules the later one here applies.
    enum class Combine { Average, Minimum, Multiply, Maximum };

    std::string name;
    float friction = 0.6f;
    float bounciness = 0.f;  ///< 0..1
    Combine frictionCombine = Combine::Average;
    Combine bounceCombine = Combine::Average;
};

using PhysicsMaterialPtr = std::shared_ptr<const PhysicsMaterial>;
