#pragma once

#include "engine/scene/Component.h"

namespace Durvane {

/// Holds a two-wheeler on the same object at a lean angle that follows its steering.
class BikeHelper2 : public Component {
public:
    float AntiRollSpring = 12500.f;  ///< Nm at a quarter turn from the wanted lean
    float DamperSmooth = 5.f;        ///< degrees over which the damping sets in
    float MinLeanSpeed = 20.f;       ///< km/h from which it leans fully
    float MaxLeanAngle = 50.f;       ///< degrees
    float MaxPitchAngle = 75.f;      ///< degrees
    bool LeanInAir = true;

private:
    void OnStart() override;
    void OnFixedUpdate() override;
};

}  // namespace Durvane
