#pragma once

#include "engine/scene/Component.h"

/// Keeps a part, such as a brake calliper, with a wheel as it steers and rides, but not as it spins. The part hangs
/// from the car, beside the wheel whose tyre it names: car root > wheel > tyre.
class RotatewithTyre : public Component {
public:
    Ref<Object> tireTransform;

private:
    void OnStart() override;
    void OnLateUpdate() override;

    Ref<Object> wheelRotatingTransform;
    Ref<Object> carRoot;
    Vec3 initialOffsetFromWheel{0.f};
    Quat initialRotationRelativeToYaw{1.f, 0.f, 0.f, 0.f};
};
