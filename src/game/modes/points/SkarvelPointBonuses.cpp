// The street bonuses of the points service: near misses, speed cameras, top speed, clean runs and air time.
#include "engine/math/Scalar.h"
#include "game/economy/missions/MissionsHandler.h"
#include "game/modes/points/SkarvelPointManager.h"

namespace {

/// Points of a speed-camera pass, by the speed that it must beat.
struct CameraBand {
    float aboveKmh;
    int points;
};
constexpr CameraBand kCameraBands[] = {{300.f, 500}, {250.f, 250}, {200.f, 100}, {150.f, 50}};
constexpr float kCameraMinimum = 150.f;   ///< km/h
constexpr float kCleanRunMinimum = 20.f;  ///< km/h below which a clean run does not advance

}  // namespace

void SkarvelPointManager::HandleNearMiss(int points) {
    if (IsCrashCooldownActive() || nearMissTimer > 0.f) return;
    if (const auto missions = MissionsHandler::TryGetExisting()) missions->UpdateProgress(MissionType::Near_Misses, 1);
    AddPoints(points);
    nearMissTimer = nearMissCooldown;
    OnNearMiss.Raise(points);
    PlaySound(swoosh);
}

void SkarvelPointManager::HandleSpeedoMeter(float kmh) {
    if (kmh < kCameraMinimum || IsCrashCooldownActive()) return;
    int bonus = 0;
    for (const CameraBand& band : kCameraBands) {
        if (kmh <= band.aboveKmh) continue;
        bonus = band.points;
        break;
    }
    AddPoints(bonus);
    PlaySound(bounsclip);
    OnCrossSpeedoMeter.Raise(bonus);
}

void SkarvelPointManager::HandleTopSpeed(float kmh, float dt) {
    if (IsCrashCooldownActive()) return;
    if (kmh < topSpeedThreshold) {
        topSpeedTimer = 0.f;
        return;
    }
    topSpeedTimer += dt;
    if (topSpeedTimer < kTopSpeedHold) return;
    const int bonus = math::RoundToInt(topSpeedPoints);
    AddPoints(bonus);
    PlaySound(bounsclip);
    OnCleanTopSpeed.Raise(bonus);
    topSpeedTimer = 0.f;
}

// The crash cooldown leaves the clock running: a run that completes inside it still sounds, but banks nothing.
void SkarvelPointManager::HandleCleanRun(float kmh, float dt) {
    if (crashedRecently) {
        cleanRunTimer = 0.f;
        crashedRecently = false;
        return;
    }
    if (kmh < kCleanRunMinimum) return;
    cleanRunTimer += dt;
    if (cleanRunTimer < cleanRunDuration) return;
    const int bonus = math::RoundToInt(cleanRunBonus);
    AddPoints(bonus);
    PlaySound(bounsclip);
    cleanRunTimer = 0.f;
    OnCleanRun.Raise(bonus);
}

void SkarvelPointManager::HandleAirTime(float dt) {
    if (!isAirborne || IsCrashCooldownActive()) return;
    airTimeTimer += dt;
    if (airTimeTimer < airTimeInterval) return;
    AddPoints(math::RoundToInt(airTimePoints));
    airTimeTimer = 0.f;
}

void SkarvelPointManager::SetAirborne(bool airborne) {
    isAirborne = airborne;
    if (!airborne) airTimeTimer = 0.f;
}

void SkarvelPointManager::RegisterCrash() {
    cleanRunTimer = 0.f;
    crashedRecently = true;
}
