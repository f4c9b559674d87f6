#pragma once

#include "engine/scene/Component.h"

/// Spins an emitter about its forward axis beside the tyre it follows, so that its spray swirls.
class ParticleRotation : public Component {
public:
    Ref<Object> tireTransform;
    float rotationMultiplier = 1.f;  ///< degrees a second
    float xOffset = 0.f;             ///< m beside the tyre

private:
    void OnUpdate() override;
};
