#pragma once

#include "engine/core/Ref.h"
#include "game/vehicle/TelemetryDrawer.h"

class RigidBody;

namespace Durvane {

class SettingsArchive;
class Vehicle;

/// Air drag and down force. Both coefficients include the area, in m².
class AeroDynamics : public TelemetryDrawer {
public:
    static constexpr float mAirDensity = 1.225f;  ///< kg/m³

    float mDragCoefficient = 0.8f;
    float mDownForceCoefficient = 0.2f;
    float mDownForceZOffset = 0.f;  ///< m ahead of the body's origin

    Ref<RigidBody> mBody;
    float mDragForce = 0.f;  ///< N, negative
    float mDownForce = 0.f;  ///< N

    void init(Vehicle& vehicle);
    void myFixedUpdate();

    void describe(SettingsArchive& archive);
    void initTelemetryWindow() override;
    void drawTelemetry() override;
};

}  // namespace Durvane
