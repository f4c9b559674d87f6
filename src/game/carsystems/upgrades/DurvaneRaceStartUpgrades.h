#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Curve.h"
#include "engine/scene/Component.h"
#include "net/wire/Value.h"

namespace Durvane {
class Vehicle;
}
class EngineDatabaseSO;
class SlotEffectRegistrySO;
struct DurvaneOverrides;
struct LoadoutSnapshot;

/// Puts the player's engine build into the car before its first physics step. It keeps the car's values as they were
/// built, so that every part multiplies those. Only the device that controls the car applies a build: offline the
/// player's own for the current car, in a room the owner's published "loadout_v1".
class DurvaneRaceStartUpgrades : public Component {
public:
    Ref<Durvane::Vehicle> vehicle;                               ///< the one on the same object when not set
    std::shared_ptr<const SlotEffectRegistrySO> effectRegistry;  ///< without it nothing is applied
    std::shared_ptr<const EngineDatabaseSO> engineDatabase;      ///< without it no engine swap
    bool logMultipliers = false;

    /// After the vehicle, so that its axles exist.
    int Priority() const override { return 10; }

    /// Writes a resolved build into the car. Public for the online path and for tests.
    void ApplyOverrides(const rooms::Table& table, const DurvaneOverrides& o);

private:
    struct AxleBase {
        float brakeTorque = 0.f, latFriction = 0.f, lngFriction = 0.f, diffStrength = 0.f;
        int diffType = 0;
    };

    void OnCreate() override;
    void OnStart() override;

    void RecordBase();
    std::optional<rooms::Table> TryGetSnapshot() const;
    void ApplyEngineSwap(const LoadoutSnapshot& snap);

    float _baseRollingRes = 0.f, _baseAbs = 0.f, _baseAsr = 0.f, _baseDriveFriction = 0.f, _baseDriveInertia = 0.f;
    float _baseTorqueScale = 0.f, _baseEngineInertia = 0.f, _baseLimitRpm = 0.f, _baseFrictionTorque = 0.f,
          _baseLimiterTime = 0.f;
    float _baseClutchTime = 0.f, _baseChangeTime = 0.f, _baseClutchScale = 0.f, _baseFinalGearRatio = 0.f;
    std::optional<Curve> _baseTorqueCurve;
    float _baseTurboBoost = 0.f, _baseSpoolUp = 0.f, _baseSpoolDown = 0.f;
    std::vector<AxleBase> _axleBases;
    bool _applied = false;
};
