/*
 * Turns wheel slip and collisions into skid marks, smoke, dirt, sparks and sounds for the car that
 * this device drives, and runs the glow lights on other cars too. OnStart has to fill the wheel
 * pointers before the slip effects have anything to read. The fixed step runs the surface, muzzle,
 * nitro and gravity updates; the late update measures slip, lays marks and then sets the emitters
 * from those marks. Emitter states are cached to avoid repeated writes, so code that switches
 * emitters directly has to reset the caches. Both updates pause during a replay.
 */
#include "game/carsystems/effects/Effects.h"

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SkidStrip.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/carsystems/visuals/DirtParticles.h"
#include "game/carsystems/visuals/WheelClousAlphaController.h"
#include "game/common/EventHandler.h"
#include "game/common/PlayMode.h"
#include "game/vehicle/Vehicle.h"

namespace {

// Gives null for an index outside the list too, so the lists may be shorter than the number of
// wheels.
template <class T>
T* At(const std::vector<Ref<T>>& list, int index) {
    return index >= 0 && index < std::ssize(list) ? list[index].Get() : nullptr;
}

}  // namespace

bool Effects::IsOwner() const {
    return !*PlayMode::isMultiplayer || !view || view->IsMine();
}

bool Effects::InReplay() {
    return isReplaying && isReplaying();
}

void Effects::setVolume(float f) {
    BaseVolume = f;
    for (const SurfaceType& surface : SurfaceList) {
        if (surface.SkidSound) surface.SkidSound->volume = SkidVolume * f;
    }
    if (Nitro.Audio) Nitro.Audio->volume = Nitro.Volume * f;
    if (_crash) _crash->volume = CrashVolume * f;
}

void Effects::OnCreate() {
    view = GetInParent<rooms::View>();
}

void Effects::OnStart() {
    if (!Vehicle) Vehicle = Get<Durvane::Vehicle>();
    SetupGlowMaterials();
    started = true;
    if (!IsOwner() || !Vehicle) return;

    // Left wheels take even places and right wheels odd ones: axle 0 fills 0 and 1, axle 1 fills 2
    // and 3. Further axles are left out.
    for (int axle = 0; axle < std::min(Vehicle->getAxleCount(), 2); ++axle) {
        _wheels[2 * axle] = &Vehicle->mAxleList[axle].mWheelLeft;
        _wheels[2 * axle + 1] = &Vehicle->mAxleList[axle].mWheelRight;
    }
    for (int id = 0; id < std::ssize(SurfaceList); ++id) {
        // When two surfaces share a material, the later one wins the lookup.
        if (SurfaceList[id].Material) _surfaceIndexByMat[SurfaceList[id].Material.get()] = id;
    }
    CreateVisualEffects();
    CreateSoundEffects();
    if (hitParticles) InitHitFxPool();
    Vehicle->SleepStateChanged.Add(*this, &Effects::OnVehicleSleepStateChanged);
    // Captures a Ref instead of a bare pointer, so the callback can fall back to 1 if this
    // component has gone.
    Vehicle->nitroMultiplier = [self = Ref<Effects>(this)] { return self ? self->NitroMultiplier : 1.f; };
    // An earlier OnEnable returned at once because started was not yet set, so the subscription is
    // made here. The subscribed flag prevents a second one.
    if (GetObject().IsActive() && IsEnabled()) OnEnable();
}

void Effects::OnEnable() {
    // Ownership is only known once the car has its view; the start hook tries again.
    if (!started || subscribed || !IsOwner()) return;
    subscribed = true;
    EventHandler::OnTirePop.Add(*this, &Effects::OnTirePop);
    EventHandler::OnTireRepaired.Add(*this, &Effects::OnTireRepaired);
    EventHandler::OnQualityChanged.Add(*this, &Effects::OnQualityChanged);
}

void Effects::OnDisable() {
    subscribed = false;
    EventHandler::OnTirePop.Remove(*this);
    EventHandler::OnTireRepaired.Remove(*this);
    EventHandler::OnQualityChanged.Remove(*this);
}

void Effects::OnDestroy() {
    if (Vehicle) Vehicle->nitroMultiplier = nullptr;
}

void Effects::OnFixedUpdate() {
    if (InReplay() || !IsOwner() || !Vehicle || Vehicle->isSleeping()) return;
    const float dt = Time::Delta();
    if (SurfaceUpdateInterval <= 0.f) {
        DoSurfaceUpdate();
    } else if ((_surfaceTimer -= dt) <= 0.f) {
        // Starts again from the full interval, so a long step causes one surface update and not
        // several to catch up.
        _surfaceTimer = SurfaceUpdateInterval;
        DoSurfaceUpdate();
    }
    MuzzleUpdate(dt);
    NitroUpdate(dt);
    GravityUpdate();
}

void Effects::OnLateUpdate() {
    if (InReplay() || !Vehicle) return;
    const float dt = Time::Delta();
    AdvanceBlink(dt);
    // The slip effects need _wheels, which OnStart fills for the owner only; blinking and glow go
    // on for every car with a Vehicle.
    if (IsOwner()) EffectUpdate(dt);
    UpdateGlowLights(dt);
}

void Effects::EffectUpdate(float dt) {
    for (int i = 0; i < W; ++i) {
        const Durvane::Wheel* wheel = _wheels[i];
        if (!wheel) continue;
        // The second factor fades out small slips and is capped at 1: a ratio of 0.5 with a slip
        // of 0.4 gives 0.2, and with a slip of 3 it gives 0.5.
        _lng[i] = std::abs(wheel->mSlipRatio) * std::min(std::abs(wheel->mLongitudinalSlip), 1.f);
        _lat[i] = std::abs(wheel->mSlipAngle) * std::min(std::abs(wheel->mLateralSlip), 1.f);
    }
    // Has to come before UpdateEmitters, which reads the _skidId values set here to decide which
    // wheels smoke.
    UpdateSkidmarks();
    UpdateEmitters();
    // OnTirePop activates the sparks objects from index 2 up and OnTireRepaired hides them, so an
    // active last one is taken as the sign of a popped tyre.
    const Object* lastSparks = tyreSparks.empty() || !tyreSparks.back() ? nullptr : &tyreSparks.back()->GetObject();
    PlayRimGrindSoundSafe(Vehicle->getKMHSpeed() > 1.f && ShowTireSmoke && lastSparks && lastSparks->IsActive());
    SkidAudioUpdate(dt);
}

void Effects::UpdateSkidmarks() {
    _skidCount = 0;
    if (ShowSkidmark && _wheels[0]) {
        const Vec3 offset = Vec3(0.f, -1.f, 0.f) * _wheels[0]->mRadius;
        for (int i = 0; i < W; ++i) {
            const Durvane::Wheel* wheel = _wheels[i];
            const bool slipping =
                wheel && wheel->mHasContact && (_lng[i] > LongSlipThreshold || _lat[i] > LatSlipThreshold);
            if (slipping && _smark[i]) {
                // The id of the wheel's last mark goes back in with the new one. Once the wheel
                // grips or lifts off, -1 takes its place, so the next slide does not carry on from
                // the old mark.
                _skidId[i] = _smark[i]->AddMark(wheel->getWheelPosition() + offset, math::kUp, wheel->mCompressRatio,
                                                _skidId[i]);
            } else {
                _skidId[i] = -1;
            }
        }
    }
    for (int id : _skidId) _skidCount += id != -1;
}

void Effects::UpdateEmitters() {
    const auto set = [](ParticleEmitter* emitter, signed char& cache, bool on) {
        // The cache holds 0 or 1 for the state last written; any other value matches neither and
        // lets the next write through.
        if (!emitter || cache == static_cast<signed char>(on)) return;
        cache = static_cast<signed char>(on);
        emitter->emitting = on;
    };
    // Depends on speed and not on slip. Whether sparks can be seen also hangs on their object
    // being active, which OnTirePop and OnTireRepaired control from index 2 up.
    const bool sparksOn = ShowTireSmoke && Vehicle->getKMHSpeed() > 10.f;
    for (int i = 0; i < W; ++i) {
        const bool marking = ShowTireSmoke && _skidId[i] != -1;
        // A slipping wheel gives either smoke or dirt, as onDirt decides, and not both.
        const bool smokeOn = marking && !onDirt;
        set(_smoke[i], _emSmoke[i], smokeOn);
        set(_smokeChild[i], _emSmokeChild[i], smokeOn);
        set(At(tyreParticle, i), _emTyrePart[i], smokeOn);
        set(At(tyreSparks, i), _emTyreSparks[i], sparksOn);
        if (WheelClousAlphaController* cloud = At(tyreClouds, i)) {
            cloud->TransitionCloud(smokeOn);
            cloud->SetIntensity(std::max(_lng[i], _lat[i]));
        }
        if (DirtParticles* dirt = At(dirtParticles, i)) dirt->DoParticlesTransition(marking && onDirt);
    }
}

// Writes to the emitters without touching the caches, so a caller has to follow it with
// ResetEmissionCaches.
void Effects::SwitchAll(bool smoke, bool sparks, bool dirt) {
    for (int i = 0; i < W; ++i) {
        for (ParticleEmitter* emitter : {_smoke[i].Get(), _smokeChild[i].Get(), At(tyreParticle, i)}) {
            if (emitter) emitter->emitting = smoke;
        }
        if (ParticleEmitter* spark = At(tyreSparks, i)) spark->emitting = sparks;
        if (WheelClousAlphaController* cloud = At(tyreClouds, i)) cloud->TransitionCloud(smoke);
        if (DirtParticles* group = At(dirtParticles, i)) group->DoParticlesTransition(dirt);
    }
}

void Effects::OnCollisionEnter(const Collision& collision) {
    if (!_crash || !IsOwner()) return;
    const float v = math::Length(collision.relativeVelocity);
    if (v > 5.f && collision.HasTag("Environment") && !collision.contacts.empty()) {
        const ContactPoint& contact = collision.contacts.front();
        SpawnHitFxFromPool(
            contact.point,
            math::LookRotation(contact.normal, std::abs(contact.normal.y) > 0.99f ? math::kForward : math::kUp));
    }
    if (v > 1.f && !_crash->IsPlaying()) {
        // Loudness grows with speed: 5 m/s gives a factor of 0.5 and 10 m/s gives 1, before the
        // volume settings. A crash sound still playing is left to finish, so scraping does not
        // restart it.
        _crash->volume = v * 0.1f * BaseVolume * CrashVolume * EffectsVolume();
        _crash->pitch = Random::Shared().Range(0.5f, 1.25f);
        _crash->Play();
    }
}

void Effects::OnTirePop() {
    _tiresPopped = true;
    // Index 2 is the first wheel of the second axle, so the first axle keeps its smoke and dirt
    // while the second changes to sparks.
    for (int i = 2; i < std::ssize(tyreClouds); ++i) {
        if (WheelClousAlphaController* cloud = At(tyreClouds, i)) cloud->DisableObject();
        if (ParticleEmitter* sparks = At(tyreSparks, i)) sparks->GetObject().SetActive(true);
        if (ParticleEmitter* particle = At(tyreParticle, i)) particle->GetObject().SetActive(false);
        if (DirtParticles* dirt = At(dirtParticles, i)) dirt->GetObject().SetActive(false);
    }
}

void Effects::OnTireRepaired() {
    _tiresPopped = false;
    for (int i = 2; i < std::ssize(tyreClouds); ++i) {
        if (WheelClousAlphaController* cloud = At(tyreClouds, i)) cloud->EnableObject();
        if (ParticleEmitter* sparks = At(tyreSparks, i)) sparks->GetObject().SetActive(false);
        if (ParticleEmitter* particle = At(tyreParticle, i)) particle->GetObject().SetActive(true);
        if (DirtParticles* dirt = At(dirtParticles, i)) dirt->GetObject().SetActive(true);
    }
}

void Effects::OnQualityChanged(int level) {
    ShowTireSmoke = ShowSkidmark = level != 0;
    for (const Ref<SkidStrip>& strip : _smark) {
        if (strip) strip->SetEnabled(ShowSkidmark);
    }
    // Higher levels need no more than the flags, as the next UpdateEmitters switches on what is
    // wanted. Level 0 also clears what is still running.
    if (level != 0) return;
    SwitchAll(false, false, false);
    ResetEmissionCaches();
}

void Effects::OnVehicleSleepStateChanged(bool sleeping) {
    if (!IsOwner()) return;
    if (sleeping) {
        // OnFixedUpdate stops while the vehicle sleeps, so sounds and emitters are silenced here
        // once instead of being left to fade.
        for (int j = 0; j < std::ssize(SurfaceList); ++j) {
            if (SurfaceList[j].SkidSound) SurfaceList[j].SkidSound->Stop();
            if (j < std::ssize(_skidVolumes)) _skidVolumes[j] = 0.f;
        }
        SwitchAll(false, false, false);
        // The emitters were switched behind the caches' back; without this a wheel that slides on waking stays dark.
        ResetEmissionCaches();
        PlayRimGrindSoundSafe(false);
    }
    if (ShowSleepingStatus && BodyRenderer) {
        BodyRenderer->SlotValues(0).Set("_Color", sleeping ? SleepingColor : AwakeColor);
    }
}
