#pragma once

#include "engine/math/Curve.h"
#include "game/vehicle/track/GuiComponent.h"

namespace Durvane {

class Vehicle;

/// Works out the forces for a steering wheel. The build has no library to drive one with, so they go nowhere.
class ForceFeedback : public GuiComponent {
public:
    bool UseDefaultCurves = true;
    bool ShowGUI = true;
    int OperatingRange = 450;  ///< degrees
    float AlignForce = 50.f;   ///< %, like the other forces
    float ConstantForce = 25.f;
    float DamperForce = 100.f;
    float RoughnessForce = 25.f;
    float CollisionForce = 50.f;
    Curve AlignCurve;     ///< over the slip angle
    Curve ConstantCurve;  ///< over km/h
    Curve DamperCurve;    ///< over km/h

    float mMaxMoment = 0.f;
    float mReferenceLoad = 0.f;  ///< N
    int mFrontCollisionForce = 0;
    int mSideCollisionForce = 0;

    /// 0 with every wheel on asphalt, 1 with four off it.
    float getSurfaceRoughness() const;

private:
    void OnStart() override;
    void OnCollisionEnter(const Collision& collision) override;
    void drawGui() override;

    Ref<Vehicle> car;
};

}  // namespace Durvane
