/*
 * Applies a resolved engine build on top of the values the car was built with. OnCreate records
 * those values, and OnStart finds the loadout table, has it resolved and passes both to
 * ApplyOverrides. That method first lets an engine swap replace the recorded engine values, then
 * writes recorded value times factor, held within fixed bounds. Since the products start from the
 * recorded values and not from the live ones, applying the same build again does not compound it.
 * Recording must come before the first write to the car.
 */
#include "game/carsystems/upgrades/DurvaneRaceStartUpgrades.h"

#include <algorithm>
#include <cmath>

#include "game/carsystems/upgrades/DurvaneParameterResolver.h"
#include "game/carsystems/upgrades/EngineDatabase.h"
#include "game/carsystems/upgrades/EngineUpgradeManager.h"
#include "game/carsystems/upgrades/LoadoutSnapshot.h"
#include "game/playerdata/DataHandler.h"
#include "game/vehicle/Vehicle.h"
#include "net/rooms/Client.h"
#include "net/rooms/View.h"

namespace {

constexpr float kTolerance = 0.0001f;

// Callers use this to leave a setting untouched when no part changes it; such a setting also
// escapes the bounds that Fit would impose.
bool Differs(float factor) {
    return std::abs(factor - 1.f) > kTolerance;
}

/// The upper bound first, then the lower, which wins for a range that a value cannot fit.
float Fit(float value, float low, float high) {
    return std::max(std::min(value, high), low);
}

}  // namespace

void DurvaneRaceStartUpgrades::OnCreate() {
    if (!vehicle) vehicle = Get<Durvane::Vehicle>();
    RecordBase();
}

// ApplyOverrides relies on this having run with the same vehicle: unrecorded values stay 0, and
// Fit would then raise them to the lower bounds.
void DurvaneRaceStartUpgrades::RecordBase() {
    if (!vehicle) return;
    Durvane::Vehicle& car = *vehicle;
    _baseRollingRes = car.mRollingResistanceCoeff;
    _baseDriveFriction = car.mDrivetrainFriction;
    _baseDriveInertia = car.mDrivetrainInertia;
    // Brings the getters' values to the 0 to 100 scale in which ApplyOverrides writes mABS and
    // mASR, so 0.6 is kept as 60.
    _baseAbs = car.getABS() * 100.f;
    _baseAsr = car.getASR() * 100.f;
    const Durvane::Engine& engine = car.mEngine;
    _baseTorqueScale = engine.mTorqueScale;
    _baseEngineInertia = engine.mEngineInertia;
    _baseLimitRpm = engine.mLimitRpm;
    _baseFrictionTorque = engine.mFrictionTorque;
    _baseLimiterTime = engine.mLimiterTime;
    const Durvane::Transmission& gearbox = car.mTransmission;
    _baseClutchTime = gearbox.mClutchTime;
    _baseChangeTime = gearbox.mChangeTime;
    _baseClutchScale = gearbox.mClutchScale;
    _baseFinalGearRatio = gearbox.mFinalGearRatio;
    // An empty curve leaves the base unset, and then no upgraded curve is built unless an engine
    // swap supplies one.
    if (!engine.mTorqueCurve.IsEmpty()) _baseTorqueCurve = engine.mTorqueCurve;
    _baseTurboBoost = car.mTurboBoostAmount;
    _baseSpoolUp = car.mSpoolUpRate;
    _baseSpoolDown = car.mSpoolDownRate;
    // The list index is the axle index, so a repeated recording has to start from an empty list.
    _axleBases.clear();
    for (int i = 0; i < car.getAxleCount(); ++i) {
        const Durvane::Axle& axle = *car.getAxle(i);
        _axleBases.push_back({axle.mWheelOptions.mBrakeTorque, axle.mWheelOptions.mLateralFriction,
                              axle.mWheelOptions.mLongitudinalFriction, axle.mDiffStrength,
                              static_cast<int>(axle.mDifferentialType)});
    }
}

void DurvaneRaceStartUpgrades::OnStart() {
    if (!effectRegistry) return;
    rooms::Client& client = rooms::Client::Get();
    if (!client.InRoom()) {
        // Guards the offline path only. It is set after a build was applied, so a start that found
        // no snapshot leaves it clear and a later one can try again.
        if (_applied) return;
        const std::optional<rooms::Table> table = TryGetSnapshot();
        if (!table) return;
        ApplyOverrides(*table, DurvaneParameterResolver::Resolve(&*table, effectRegistry.get()));
        _applied = true;
        return;
    }
    // In a room, only the owner's copy is upgraded, from the build that the owner published before spawning it.
    const auto* view = Get<rooms::View>();
    if (!view || view->Id() == 0 || !view->IsMine()) return;
    const rooms::Player* owner = view->Owner();
    const auto* table = owner ? owner->Property<rooms::Table>("loadout_v1") : nullptr;
    if (!table) return;
    ApplyOverrides(*table, DurvaneParameterResolver::Resolve(table, effectRegistry.get()));
}

// The running manager takes precedence over the save data. Both sources end as a table, so the
// offline build passes through the same resolving code as one published in a room. Returns nothing
// when there is no store, no loaded game data or no build for the current car.
std::optional<rooms::Table> DurvaneRaceStartUpgrades::TryGetSnapshot() const {
    if (EngineUpgradeManager* manager = EngineUpgradeManager::I()) return manager->BuildSnapshotHash();
    const auto store = DataHandler::TryGetExisting();
    if (!store || !store->inGameData) return std::nullopt;
    const auto& builds = store->inGameData->playerData.engineUpgrades.builds;
    const auto build = builds.find(store->inGameData->CurrentCar);
    if (build == builds.end()) return std::nullopt;
    LoadoutSnapshot snapshot{.EngineDefId = build->second.engineDefId, .EngineLevel = build->second.engineLevel};
    for (const EquippedSlotData& entry : build->second.equipped) {
        if (Text::IsBlank(entry.slotId) || Text::IsBlank(entry.defId)) continue;
        // If a slot is listed twice, the later entry wins.
        snapshot.Slots.insert_or_assign(entry.slotId, LoadoutSnapshot::Part{entry.defId, entry.level});
    }
    return LoadoutSnapshot::ToHashtable(snapshot);
}

// Needs a vehicle, which ApplyOverrides has checked. Without a database or a definition for the
// id, the car keeps its own engine and recorded values.
void DurvaneRaceStartUpgrades::ApplyEngineSwap(const LoadoutSnapshot& snap) {
    const EngineDefinitionSO* definition = engineDatabase ? engineDatabase->GetEngine(snap.EngineDefId) : nullptr;
    if (!definition) return;
    // Recorded and live values both change: the recorded ones because the part factors multiply
    // them afterwards, the live ones because torque scale and curve are not written again when no
    // part affects them.
    if (!definition->torqueCurve.IsEmpty()) _baseTorqueCurve = definition->torqueCurve;
    _baseTorqueScale = definition->torqueScale;
    _baseEngineInertia = definition->engineInertia;
    _baseLimitRpm = definition->limitRpm;
    _baseFrictionTorque = definition->frictionTorque;
    Durvane::Engine& engine = vehicle->mEngine;
    if (!definition->torqueCurve.IsEmpty()) engine.mTorqueCurve = definition->torqueCurve;
    engine.mEngineInertia = definition->engineInertia;
    engine.mLimitRpm = definition->limitRpm;
    engine.mTorqueScale = definition->torqueScale;
    engine.mFrictionTorque = definition->frictionTorque;
    // The curve may just have been replaced, so the peak derived from it has to be worked out
    // again.
    engine.calculatePeakTorqueRpm();
    if (logMultipliers) {
        Log::Info("[DurvaneUpgrades] Engine swap → {} (idle {}, limit {}, inertia {}, friction {})",
                  definition->displayName, definition->idleRpm, definition->limitRpm, definition->engineInertia,
                  definition->frictionTorque);
    }
}

void DurvaneRaceStartUpgrades::ApplyOverrides(const rooms::Table& table, const DurvaneOverrides& o) {
    if (!vehicle) return;
    Durvane::Vehicle& car = *vehicle;
    // Has to come first, since every engine product below uses the recorded values that a swap
    // replaces.
    ApplyEngineSwap(LoadoutSnapshot::FromHashtable(&table));
    if (logMultipliers) {
        Log::Info("[DurvaneUpgrades] TorqueCurve hasEffect:{} low:{:.3f} mid:{:.3f} high:{:.3f}",
                  o.hasTorqueCurveEffect, o.torqueCurve.lowRpmMult, o.torqueCurve.midRpmMult,
                  o.torqueCurve.highRpmMult);
        Log::Info("[DurvaneUpgrades] EngInertia:{:.3f} FricTorque:{:.3f} LimitRpm:{:.3f} DriveF:{:.3f} DriveI:{:.3f}",
                  o.engineInertia, o.frictionTorque, o.limitRpm, o.drivetrainFriction, o.drivetrainInertia);
    }

    Durvane::Engine& engine = car.mEngine;
    if (o.hasTorqueCurveEffect && _baseTorqueCurve) {
        // The curve is stretched to the upgraded limit: a base of 7000 rpm with a factor of 1.1
        // puts the last key at 7700. It starts from the recorded curve, so the effect is not
        // applied on top of an earlier result.
        engine.mTorqueCurve = DurvaneParameterResolver::BuildUpgradedTorqueCurve(
            *_baseTorqueCurve, engine.mIdleRpm, _baseLimitRpm * o.limitRpm, o.torqueCurve, 40);
        engine.calculatePeakTorqueRpm();
    }
    if (Differs(o.torqueScale)) engine.mTorqueScale = Fit(_baseTorqueScale * o.torqueScale, 0.3f, 5.f);
    // These are written even for a factor of 1, so a recorded value outside the bounds is moved
    // inside: a limit of 2500 rpm becomes 3000.
    engine.mEngineInertia = Fit(_baseEngineInertia * o.engineInertia, 0.05f, 5.f);
    engine.mFrictionTorque = Fit(_baseFrictionTorque * o.frictionTorque, 5.f, 500.f);
    engine.mLimitRpm = Fit(_baseLimitRpm * o.limitRpm, 3000.f, 15000.f);
    engine.mLimiterTime = Fit(_baseLimiterTime * o.limiterTime, 10.f, 500.f);

    Durvane::Transmission& gearbox = car.mTransmission;
    gearbox.mFinalGearRatio = Fit(_baseFinalGearRatio * o.finalGearRatio, 1.f, 8.f);
    gearbox.mChangeTime = Fit(_baseChangeTime * o.changeTime, 20.f, 1000.f);
    gearbox.mClutchTime = Fit(_baseClutchTime * o.clutchTime, 20.f, 1000.f);
    gearbox.mClutchScale = Fit(_baseClutchScale * o.clutchScale, 10.f, 500.f);
    // Called after the gearbox fields are written, so that it works from the new values.
    gearbox.refreshParameters(&car);

    car.mDrivetrainFriction = Fit(_baseDriveFriction * o.drivetrainFriction, 1.f, 500.f);
    car.mDrivetrainInertia = Fit(_baseDriveInertia * o.drivetrainInertia, 0.05f, 50.f);
    car.mRollingResistanceCoeff = Fit(_baseRollingRes * o.rollingResistance, 0.05f, 5.f);
    car.mASR = Fit(_baseAsr * o.asr, 0.f, 100.f);
    car.mABS = Fit(_baseAbs * o.abs, 0.f, 100.f);
    if (o.setTurboEnabled) car.mUseTurbo = o.turboEnabled;
    // An absolute boost ignores the car's own: 1.5 gives 1.5. A factor multiplies it, so 1.25 on a
    // base of 1.2 also gives 1.5. Either way the result lies between 1 and 2.
    if (o.turboBoostIsAbsolute) {
        car.mTurboBoostAmount = Fit(o.turboBoostAmount, 1.f, 2.f);
    } else if (Differs(o.turboBoostAmount)) {
        car.mTurboBoostAmount = Fit(_baseTurboBoost * o.turboBoostAmount, 1.f, 2.f);
    }
    if (Differs(o.spoolUpRate)) car.mSpoolUpRate = Fit(_baseSpoolUp * o.spoolUpRate, 0.1f, 10.f);
    if (Differs(o.spoolDownRate)) car.mSpoolDownRate = Fit(_baseSpoolDown * o.spoolDownRate, 0.5f, 20.f);

    // Bounded by both counts, so an axle that was not recorded is left alone.
    for (int i = 0; i < car.getAxleCount() && i < std::ssize(_axleBases); ++i) {
        Durvane::Axle& axle = *car.getAxle(i);
        const AxleBase& base = _axleBases[i];
        // Starting from the recorded differential removes what an earlier build set, in case this
        // one has no differential part.
        axle.mDifferentialType = static_cast<Durvane::Axle::DifferentialType>(base.diffType);
        axle.mDiffStrength = base.diffStrength;
        // Combines both kinds of factor: a base of 2000 with 1.1 for all axles and 1.2 for this
        // one gives 2640.
        axle.mWheelOptions.mBrakeTorque =
            Fit(base.brakeTorque * DurvaneOverrides::GetAxleMult(&o.brakeTorque, i), 100.f, 50000.f);
        axle.mWheelOptions.mLateralFriction =
            Fit(base.latFriction * DurvaneOverrides::GetAxleMult(&o.lateralFriction, i), 0.5f, 2.f);
        axle.mWheelOptions.mLongitudinalFriction =
            Fit(base.lngFriction * DurvaneOverrides::GetAxleMult(&o.longitudinalFriction, i), 0.5f, 2.f);
        if (o.setLsdType && i == 0) {
            // The simulation knows three types; another number would name none of them.
            axle.mDifferentialType = static_cast<Durvane::Axle::DifferentialType>(std::clamp(o.lsdDiffType, 0, 2));
            // An entry for axle 0 is taken as the strength itself, whatever the base. Without one,
            // the base is multiplied by the all-axles factor: 0.5 with 1.2 gives 0.6.
            const auto own = o.diffStrength.find(0);
            const float strength = own != o.diffStrength.end()
                                       ? own->second
                                       : base.diffStrength * DurvaneOverrides::GetAxleMult(&o.diffStrength, 0);
            axle.mDiffStrength = std::clamp(strength, 0.f, 1.f);
        }
        // Comes last for each axle, once its wheel options hold their final values.
        axle.applyWheelOptions();
    }
}
