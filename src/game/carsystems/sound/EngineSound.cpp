/*
 * Keeps a pulling and a coasting loop playing for each band and mixes them by volume alone. On
 * each update `FollowEngine` eases `rpm`, `load` and `running` towards the engine's state, and
 * `OnUpdate` turns these into volumes and pitches. `layers[i]` belongs to `bands[i]`, so the bands
 * must not change in number or order after `OnStart`.
 */
#include "game/carsystems/sound/EngineSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Time.h"
#include "game/playerdata/DataHandler.h"
#include "game/vehicle/Vehicle.h"

namespace {

constexpr float kRpmResponse = 25.f;   // 1/s
constexpr float kLoadResponse = 22.f;  // 1/s
constexpr float kStallTime = 0.4f;     // s
constexpr float kLimiterDip = 0.05f;   // share of the revs

float EffectsVolume() {
    const DataHandler* store = DataHandler::TryGetExisting();
    // Without a data handler the effects play at full volume.
    return store ? store->inGameData->playerData.sfx : 1.f;
}

}  // namespace

void EngineSound::OnStart() {
    vehicle = Get<Durvane::Vehicle>();
    for (const Band& band : bands) layers.push_back({AddLoop(band.pulling), AddLoop(band.coasting)});
}

AudioSource& EngineSound::AddLoop(const AudioClipPtr& clip) {
    auto& source = GetObject().Add<AudioSource>();
    source.clip = clip;
    // Silent until the first update sets the mix.
    source.volume = 0.f;
    source.loop = source.spatial = source.playOnEnable = true;
    source.minDistance = 7.f;
    source.maxDistance = 250.f;
    source.doppler = 1.f;
    source.Play();
    return source;
}

void EngineSound::OnUpdate() {
    if (!vehicle) return;
    FollowEngine(Time::Delta());
    const Durvane::Engine& engine = vehicle->getEngine();
    const float loudness = math::Remap(rpm, engine.getIdleRpm(), engine.getLimitRpm(), idleVolume, fullVolume);
    // A time scale of zero, as in a pause, mutes the loops without stopping them.
    const float volume = Time::Scale() > 0.f ? loudness * running * EffectsVolume() : 0.f;
    for (size_t i = 0; i < layers.size(); ++i) {
        // The loops are not in step, so it is their powers that must add up to one.
        layers[i].pulling->volume = volume * std::sqrt(ShareOf(i) * load);
        // A share of 0.64 at a load of 0.25 gives factors of 0.4 and about 0.69, whose squares add
        // up to 0.64 again.
        layers[i].coasting->volume = volume * std::sqrt(ShareOf(i) * (1.f - load));
        // A loop made at 3000 rpm plays at pitch 1.2 when the revs are 3600.
        layers[i].pulling->pitch = layers[i].coasting->pitch = rpm / bands[i].rpm;
    }
}

// No update changes the volumes while this is disabled, so the loops would drone on at their last
// level.
void EngineSound::OnDisable() {
    for (const Layer& layer : layers) {
        for (AudioSource* source : {layer.pulling.Get(), layer.coasting.Get()}) {
            if (source) source->volume = 0.f;
        }
    }
}

void EngineSound::FollowEngine(float dt) {
    const Durvane::Engine& engine = vehicle->getEngine();
    const bool limited = vehicle->getUseRevLimiter() && engine.isLimiterOn();
    // At 13 cuts a second a cycle lasts about 77 ms, and the pull is cut in its first half.
    const bool cut = limited && std::fmod(Time::Now() * limiterRate, 1.0) < 0.5;
    const float pull = cut || vehicle->getTransmission().isChanging() ? 0.f : math::Clamp01(engine.getThrottle());
    // A cut lowers the target by 5 %, from 7000 to 6650 rpm for example, which makes the stutter
    // audible in the pitch too.
    rpm = math::Lerp(rpm, engine.getRpm() * (cut ? 1.f - kLimiterDip : 1.f), kRpmResponse * dt);
    load = math::Lerp(load, pull, kLoadResponse * dt);
    // Moves at a steady rate, so the sound fades fully in or out in 0.4 s.
    running = math::MoveTowards(running, engine.isRunning() ? 1.f : 0.f, dt / kStallTime);
}

// The two bands around the revs share the sound. With bands at 1000 and 3000 rpm, 1500 rpm gives
// 0.75 to the first and 0.25 to the second. Below the first band or above the last, that band
// takes everything.
float EngineSound::ShareOf(size_t band) const {
    if (rpm < bands[band].rpm) return band == 0 ? 1.f : math::InverseLerp(bands[band - 1].rpm, bands[band].rpm, rpm);
    return band + 1 == bands.size() ? 1.f : math::InverseLerp(bands[band + 1].rpm, bands[band].rpm, rpm);
}
