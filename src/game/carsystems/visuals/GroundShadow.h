#pragma once

#include "engine/scene/Component.h"

class CarShadow;
namespace Durvane {
class Vehicle;
}

/// Keeps its object, the dark patch under a car, flat on the ground while the body above it pitches and rolls, and
/// tells its `CarShadow` how many tyres touch the ground whenever that changes.
class GroundShadow : public Component {
public:
    float reach = 3.f;  ///< m of air under the car beyond which there is no patch

private:
    void OnCreate() override;
    void OnLateUpdate() override;
    void CountTyres();

    Ref<CarShadow> fade;
    Ref<Durvane::Vehicle> vehicle;
    int tyresDown = -1;
};
