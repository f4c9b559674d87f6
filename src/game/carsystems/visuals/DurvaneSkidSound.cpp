/*
 * Turns the largest wheel slip into a target volume each update, eases a level towards it, and
 * scales that by the player's effects setting before it reaches the looping source. Without a
 * vehicle the update does nothing; without a source the level is still kept.
 */
#include "game/carsystems/visuals/DurvaneSkidSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Time.h"
#include "game/playerdata/DataHandler.h"
#include "game/vehicle/Vehicle.h"

namespace {

constexpr float kSidewaysSpeed = 2.f;  // m/s
constexpr float kSilent = 0.02f;

float EffectsVolume() {
    const DataHandler* store = DataHandler::TryGetExisting();
    return store ? store->inGameData->playerData.sfx : 1.f;
}

}  // namespace

void DurvaneSkidSound::OnCreate() {
    if (!vehicle) vehicle = Get<Durvane::Vehicle>();
    if (!skidSource) skidSource = Get<AudioSource>();
    if (!skidSource) return;
    skidSource->loop = true;
    skidSource->playOnEnable = false;
}

float DurvaneSkidSound::CheckWheels() const {
    float slip = 0.f;
    vehicle->forEachWheel([&](const Durvane::Wheel& wheel) {
        // The worst wheel counts, not the sum. A lateral slip of 0.2 with a slip angle of 10 gives
        // 0.2 + 0.1 = 0.3.
        slip = std::max(slip, std::abs(wheel.mLateralSlip) + 0.01f * std::abs(wheel.mSlipAngle));
    });
    return slip;
}

void DurvaneSkidSound::OnUpdate() {
    if (!vehicle) return;
    const float slip = CheckWheels();
    const bool sliding = slip > latSlipThreshold && vehicle->getKMHSpeed() > minSpeedKMH &&
                         std::abs(vehicle->getRightSpeed()) > kSidewaysSpeed;
    if (sliding) {
        // Equal thresholds would divide by zero, so they give the minimum volume. With the
        // defaults, a slip of 0.575 is halfway and gives 0.1 + 0.5 * 0.9 = 0.55.
        const float f = maxLatSlip == latSlipThreshold
                            ? 0.f
                            : math::Clamp01((slip - latSlipThreshold) / (maxLatSlip - latSlipThreshold));
        targetVolume = minVolume + f * (maxVolume - minVolume);
        if (skidSource && !skidSource->IsPlaying()) skidSource->Play();
    } else {
        targetVolume = 0.f;
    }
    // The clamp keeps a long frame from overshooting: at a rate of 8, a step of 1/8 s or more
    // lands on the target.
    level += (targetVolume - level) * math::Clamp01(Time::Delta() * volumeSmooth);
    if (!skidSource) return;
    skidSource->volume = level * EffectsVolume();
    if (skidSource->volume < kSilent && skidSource->IsPlaying()) skidSource->Stop();
}
