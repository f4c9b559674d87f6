#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "game/vehicle/PID.h"

namespace Durvane {

class Axle;
class SettingsArchive;
class Vehicle;

/// Bends a two-axle car towards forgiving handling; it leaves a car with fewer axles alone. The grip and torque assists
/// work from the car's values at its first fixed step, and overwrite later changes to them.
class ArcadeAssists : public Component {
public:
    Ref<Durvane::Vehicle> Vehicle;  ///< the one on the same object when not set

    bool EnableRecoverAssists = false;
    float UnderSteerRecoverPower = 0.f;
    float OverSteerRecoverPower = 0.f;
    float MinRecoverAssistSpeed = 5.f;    ///< km/h
    float FullRecoverAssistSpeed = 50.f;  ///< km/h

    bool EnableAntiRollBars = false;
    float FrontAntiRollPower = 0.f;  ///< %
    float RearAntiRollPower = 0.f;   ///< %

    /// The traction assist and the drift assist each stand down while the other has a ratio.
    bool EnableTractionAssist = false;
    float TractionAssistRatio = 0.f;      ///< % more grip at a standstill
    float TractionAssistMaxSpeed = 15.f;  ///< km/h at which none is left
    bool EnableDriftAssist = false;
    float DriftAssistFrontRatio = 0.f;  ///< % more side grip when fully sideways
    float DriftAssistRearRatio = 0.f;

    bool EnableTorqueSplitter = false;
    float TorqueSplitterRatio = 0.f;           ///< % of its share that the faster axle can lose
    float TorqueSplitterResponseTime = 100.f;  ///< ms

    bool EnableCruiseControl = false;
    PID CruiseControlPID{1.f, 0.f, 0.f};
    float CruiseSpeed = 0.f;  ///< km/h

    void setCruiseControl(bool active, float kmhSpeed);
    float getCruiseSpeed() const { return CruiseSpeed; }
    /// Puts the car at this speed, and in `gear` if it has it.
    void setInstantSpeed(float kmhSpeed, int gear);

    void describe(SettingsArchive& archive);
    int Priority() const override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFixedUpdate() override;

    bool hasCar() const;
    void rememberStartValues();
    /// 0 going straight, 1 fully sideways.
    float slide() const;
    bool hasDriftRatio() const { return DriftAssistFrontRatio != 0.f || DriftAssistRearRatio != 0.f; }

    void updateRecoverAssists();
    void updateAntiRollBars();
    void updateTractionAssist();
    void updateDriftAssist();
    void updateTorqueSplitter();
    void updateCruiseControl();

    std::vector<float> mFrictionCoeffs;  ///< longitudinal, then lateral, for each axle
    std::vector<float> mTorqueShares;
};

}  // namespace Durvane
