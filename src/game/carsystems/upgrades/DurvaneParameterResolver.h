#pragma once

#include <map>

#include "engine/math/Curve.h"
#include "game/carsystems/upgrades/SlotEffects.h"
#include "net/wire/Value.h"

/// What a build does to the simulation: factors, or absolute values where a part says so, by parameter.
struct DurvaneOverrides {
    using AxleMap = std::map<int, float>;  ///< -1 all axles, 0 front, 1 rear

    TorqueCurveEffect torqueCurve;
    bool hasTorqueCurveEffect = false;
    float torqueScale = 1.f, engineInertia = 1.f, frictionTorque = 1.f, limitRpm = 1.f, limiterTime = 1.f;
    float finalGearRatio = 1.f, changeTime = 1.f, clutchTime = 1.f, clutchScale = 1.f;
    float drivetrainFriction = 1.f, drivetrainInertia = 1.f, rollingResistance = 1.f, asr = 1.f, abs = 1.f;
    AxleMap brakeTorque, lateralFriction, longitudinalFriction, diffStrength;
    bool setTurboEnabled = false;
    bool turboEnabled = false;
    float turboBoostAmount = 1.f, spoolUpRate = 1.f, spoolDownRate = 1.f;
    bool turboBoostIsAbsolute = false;
    bool setLsdType = false;
    int lsdDiffType = 0;  ///< 0 open, 1 locked, 2 limited slip

    static DurvaneOverrides Default() { return {}; }
    static void AccumulateAxle(AxleMap& map, int axleIndex, float multiplier);
    /// The all-axles factor times the axle's own.
    static float GetAxleMult(const AxleMap* map, int axleIndex);
};

class SlotEffectRegistrySO;

namespace DurvaneParameterResolver {

/// Never fails: without a table or a registry the overrides change nothing.
DurvaneOverrides Resolve(const rooms::Table* snapHash, const SlotEffectRegistrySO* registry);
void AccumulateParam(DurvaneOverrides& overrides, const ParamEntry& entry);
/// Samples the curve from idle to the limit, shaped by the effect; the base curve itself when that range is empty.
Curve BuildUpgradedTorqueCurve(const Curve& baseCurve, float idleRpm, float limitRpm, const TorqueCurveEffect& effect,
                               int samples);
/// Averages the slopes on either side of a key, so that the resampled curve stays smooth.
void SmoothTangent(Curve& curve, size_t index);

}  // namespace DurvaneParameterResolver
