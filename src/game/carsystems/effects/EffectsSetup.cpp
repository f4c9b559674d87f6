// How `Effects` finds and makes its emitters, marks, sound sources and impact effects.
#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SkidStrip.h"
#include "engine/scene/ContentCatalogue.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/audio/AudioManager.h"
#include "game/carsystems/effects/Effects.h"
#include "game/carsystems/visuals/DirtParticles.h"
#include "game/carsystems/visuals/WheelClousAlphaController.h"
#include "game/playerdata/DataHandler.h"
#include "game/vehicle/Vehicle.h"

namespace {

// CreateVisualEffects takes skid marks and smoke from one scene object shared by the cars, moves
// the smoke onto the wheels and leaves everything switched off. It reads `_wheels`, which must be
// filled beforehand. CreateSoundEffects sizes the skid vectors that the audio update relies on and
// adds the sources to the car. Impact effects come from a fixed pool: SpawnHitFxFromPool hands out
// a copy with an expiry time, and DeactivateHitFxAfter hides it once that time has passed.
constexpr std::string_view kEffectsName = "Effects";
constexpr const char* kWheelNames[Effects::W] = {"FL", "FR", "RL", "RR"};
constexpr float kHitFxLife = 2.f;       // s
constexpr double kAudioLookupGap = 1.;  // s

// Null for a wheel that the list has no entry for, so callers test the pointer and not the length.
template <class T>
T* At(const std::vector<Ref<T>>& list, int index) {
    return index >= 0 && index < std::ssize(list) ? list[index].Get() : nullptr;
}

// The new object gets the searched name, so that the next car finds it instead of making another.
// Null when the scene has no such object and the catalogue no template.
Object* FindOrMakeEffects() {
    if (Object* shared = scene::FindObject(kEffectsName)) return shared;
    const Template* recipe = ContentCatalogue::Get().FindTemplate(kEffectsName);
    if (!recipe) return nullptr;
    Object& made = scene::Instantiate(*recipe);
    made.name = kEffectsName;
    return &made;
}

}  // namespace

float Effects::EffectsVolume() {
    const DataHandler* store = DataHandler::TryGetExisting();
    // Full volume when there is no player data to ask.
    return store ? store->inGameData->playerData.sfx : 1.f;
}

void Effects::CreateVisualEffects() {
    Object* effects = FindOrMakeEffects();
    if (!effects) return;
    for (int i = 0; i < W; ++i) {
        // The marks are numbered from 1, so wheel 0 takes m1 and wheel 3 takes m4.
        const Object* strip = effects->Find(fmt::format("Skidmarks/m{}", i + 1));
        _smark[i] = strip ? strip->Get<SkidStrip>() : nullptr;
        TakeSmoke(*effects, i);
        for (ParticleEmitter* emitter :
             {_smoke[i].Get(), _smokeChild[i].Get(), At(tyreParticle, i), At(tyreSparks, i)}) {
            if (emitter) emitter->Play();
        }
        if (DirtParticles* dirt = At(dirtParticles, i)) dirt->Play();
    }
    SwitchAll(false, false, false);
    // Comes after SwitchAll, so that the caches hold -1, which is neither on nor off, when the
    // first live frame compares against them.
    ResetEmissionCaches();
    PlayRimGrindSoundSafe(false);
    if (Muzzle.Root) Muzzle.Root->SetActive(false);
}

void Effects::TakeSmoke(Object& effects, int wheel) {
    // Each car takes its own, so a second car in the scene finds the first's gone: it makes a fresh set.
    Object* smoke = effects.Find(fmt::format("Smoke{}", wheel + 1));
    if (!smoke) {
        if (const Template* recipe = ContentCatalogue::Get().FindTemplate(kEffectsName)) {
            Object& spare = scene::Instantiate(*recipe);
            smoke = spare.Find(fmt::format("Smoke{}", wheel + 1));
            // Moved out before the spare is destroyed, or it would go down with its parent.
            if (smoke) smoke->SetParent(&effects, Keep::LocalPose);
            spare.Destroy();
        }
    }
    const Object* wheelObject = _wheels[wheel] ? _wheels[wheel]->mWheelTransform.Get() : nullptr;
    // Without a wheel object the smoke stays under the shared object and `_smoke` stays empty,
    // which the users of that array test for.
    if (!smoke || !wheelObject) return;
    Log::Warning("Settings Smoke {} {}", wheel + 1, kWheelNames[wheel]);
    smoke->SetParent(const_cast<Object*>(wheelObject), Keep::LocalPose);
    _smoke[wheel] = smoke->Get<ParticleEmitter>();
    const Object* child = smoke->Child(0);
    _smokeChild[wheel] = child ? child->Get<ParticleEmitter>() : nullptr;
}

// Adds a new source at each call and never reuses one, so a second round of setup would double the
// sounds.
AudioSource& Effects::AddSource(const AudioClipPtr& clip, float volume, float pitch, bool loop, float doppler) {
    auto& source = GetObject().Add<AudioSource>();
    source.clip = clip;
    source.volume = volume;
    source.pitch = pitch;
    source.loop = loop;
    source.spatial = true;
    source.minDistance = 5.f;
    source.maxDistance = 500.f;
    source.doppler = doppler;
    return source;
}

void Effects::CreateSoundEffects() {
    const auto count = SurfaceList.size();
    _skidVolumes.assign(count, 0.f);
    // No real volume or pitch is -1, so the first update differs by more than the threshold and is
    // written.
    _lastSkidVolumes.assign(count, -1.f);
    _lastSkidPitches.assign(count, -1.f);
    _skidPitchTarget.assign(count, 1.f);
    _skidPitchCurrent.assign(count, 1.f);
    _skidWasPlaying.assign(count, false);
    for (SurfaceType& surface : SurfaceList) {
        // A surface without a clip keeps an empty `SkidSound` but still has its place in the
        // vectors, whose index is the surface id.
        if (!surface.SkidClip) continue;
        AudioSource& source = AddSource(surface.SkidClip, BaseVolume * SkidVolume, 1.f, true, 0.f);
        source.Play();
        surface.SkidSound = source;
    }
    if (CrashClip) _crash = AddSource(CrashClip, BaseVolume, 1.f, false, 0.f);
    if (Nitro.Clip) Nitro.Audio = AddSource(Nitro.Clip, BaseVolume * Nitro.Volume, 1.5f, true, 0.f);
    // Starts at volume 0 because MuzzleUpdate sets a random volume and pitch before each shot.
    if (Muzzle.Clip) Muzzle.Audio = AddSource(Muzzle.Clip, 0.f, Muzzle.Pitch, false, 1.f);
}

// Fills three vectors that share one index. Meant to run once: a second run would lengthen them,
// while the recycling in SpawnHitFxFromPool goes round the first `kHitFxPoolSize` entries only.
void Effects::InitHitFxPool() {
    for (int i = 0; i < kHitFxPoolSize; ++i) {
        Object& copy = scene::Instantiate(hitParticles, GetObject());
        auto& systems = _hitFxSystems.emplace_back();
        for (ParticleEmitter* emitter : copy.GetAllInChildren<ParticleEmitter>(Search::IncludeInactive)) {
            systems.emplace_back(emitter);
        }
        copy.SetActive(false);
        _hitFxPool.emplace_back(&copy);
        // Zero marks the copy as free from the start.
        _hitFxAvailableAt.push_back(0.);
    }
}

void Effects::SpawnHitFxFromPool(Vec3 position, Quat rotation) {
    if (_hitFxPool.empty()) return;
    int index = -1;
    for (int i = 0; i < std::ssize(_hitFxPool) && index < 0; ++i) {
        if (Time::Reached(_hitFxAvailableAt[i])) index = i;
    }
    // With all eight copies busy, the next in turn is cut short: a ninth hit within 2 s takes copy
    // 0, a tenth copy 1.
    if (index < 0) {
        index = _hitFxNextIndex;
        _hitFxNextIndex = (_hitFxNextIndex + 1) % kHitFxPoolSize;
    }
    Object* fx = _hitFxPool[index];
    if (!fx) return;
    fx->SetPose({position, rotation});
    fx->SetActive(true);
    for (ParticleEmitter* emitter : _hitFxSystems[index]) {
        if (!emitter) continue;
        // A recycled copy may still have particles at its old place; they are dropped before it
        // plays again.
        emitter->Clear();
        emitter->Play();
    }
    // The expiry is also how a waiting routine learns that its copy was taken again, so each use
    // must renew it.
    _hitFxAvailableAt[index] = Time::Now() + kHitFxLife;
    Start(DeactivateHitFxAfter(index, kHitFxLife));
}

Routine Effects::DeactivateHitFxAfter(int index, float seconds) {
    co_await Seconds(seconds);
    // A copy used at 0 s and again at 1.5 s expires at 3.5 s. The first routine wakes at 2 s,
    // finds the time not reached and leaves the copy visible; the second one hides it.
    if (Object* fx = _hitFxPool[index]; fx && Time::Reached(_hitFxAvailableAt[index])) fx->SetActive(false);
}

void Effects::PlayRimGrindSoundSafe(bool on) {
    // While no manager is found, the search runs at most once a second, however often this is
    // called. Unscaled time keeps that gap the same when the game is slowed or paused.
    if (!_audioManager && Time::Unscaled() >= _nextAudioLookupTime) {
        _audioManager = AudioManager::TryGetExisting();
        _nextAudioLookupTime = Time::Unscaled() + kAudioLookupGap;
    }
    if (_audioManager) _audioManager->PlayRimGrindSound(on);
}
