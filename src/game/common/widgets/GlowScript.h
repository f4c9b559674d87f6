#pragma once

#include "engine/scene/Component.h"

/// Sweeps its object, a band of light, across a button again and again.
class GlowScript : public Component {
public:
    Vec3 initialPosition{0.f};  ///< local
    float xPosTarget = 0.f;     ///< local

private:
    void OnEnable() override { Sweep(); }
    void OnDisable() override;

    void Sweep();
};
