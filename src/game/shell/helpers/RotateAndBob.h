#pragma once

#include "engine/math/Rotation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Time.h"

/// Spins and floats its object, as a pickup does.
class RotateAndBob : public Component {
public:
    float rotationSpeed = 60.f;  ///< degrees a second
    float bobSpeed = 2.f;        ///< radians a second
    float bobHeight = 0.5f;      ///< m

private:
    void OnStart() override { startPosition = GetObject().Position(); }
    void OnUpdate() override {
        Object& object = GetObject();
        object.SetLocalRotation(object.LocalRotation() * math::Euler(0.f, rotationSpeed * Time::Delta(), 0.f));
        object.SetPosition(startPosition +
                           math::kUp * bobHeight * static_cast<float>(std::sin(Time::Now() * bobSpeed)));
    }

    Vec3 startPosition{0.f};
};
