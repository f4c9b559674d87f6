#pragma once

#include <array>

#include "engine/scene/Component.h"

namespace Durvane {
class Vehicle;
}

/// Leans and spaces a car model's wheels for its tuning. A positive camber leans the tops inwards; each flange step
/// past the lowest moves a wheel outwards. On a car on the road only the drawing of the wheels changes: the
/// simulation keeps its own camber and track.
class ApplyCamber : public Component {
public:
    static constexpr float kFlangeStep = 0.005f;  ///< m a step
    static constexpr float kNoFlange = -5.f;

    Ref<Object> FLTire;
    Ref<Object> FRTire;
    Ref<Object> RLTire;
    Ref<Object> RRTire;
    bool CanSave = true;

    void ApplyCamberOnFrontTire(float value) { Lean(0, value); }
    void ApplyCamberOnBackTires(float value) { Lean(1, value); }
    void ApplyFlengeOnFrontTire(float value) { Space(0, value); }
    void ApplyFlengeOnBackTires(float value) { Space(1, value); }
    void ApplyAll(float frontCamber, float rearCamber, float frontFlange, float rearFlange);

private:
    void OnCreate() override;
    void Lean(int axle, float degrees);
    void Space(int axle, float flange);

    Ref<Durvane::Vehicle> vehicle;
    /// Where each wheel stood across the car before any flange: front left, front right, rear left, rear right.
    std::array<float, 4> startX{};
};
