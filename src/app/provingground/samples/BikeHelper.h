#pragma once

#include "engine/scene/Component.h"

namespace Durvane {

/// Keeps a two-wheeler on the same object upright, and leans it into turns with a torque that grows with speed.
class BikeHelper : public Component {
public:
    float LeanSpring = 1000.f;
    float AntiRollSpring = 5000.f;   ///< Nm when lying flat
    float AntiPitchSpring = 1000.f;  ///< Nm when standing on end in the air
    float MaxLeanAngle = 60.f;       ///< degrees
    bool LeanInAir = true;

private:
    void OnFixedUpdate() override;
};

}  // namespace Durvane
