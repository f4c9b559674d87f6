// What `Effects` works out at each physics step and frame on the owner's client: the ground under the wheels, nitro,
// backfire, the gravity that follows the road, and the skid loops.
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleEmitter.h"
#include "game/carsystems/effects/Effects.h"
#include "game/vehicle/Vehicle.h"

namespace {

// The wheel's ground and the skid sound meet in `_surfaceIdx`: PhysicsSurfaceUpdate looks up the
// material under a wheel in `_surfaceIndexByMat`, ApplySurface stores the id it finds, and
// SkidAudioUpdate picks its loop from the stored ids. Nitro and backfire both switch the flame
// `Muzzle.Root`, while gravity works on its own. PhysicsSurfaceUpdate, MuzzleUpdate and
// GravityUpdate use `Vehicle` without testing it, so their callers must have one.
constexpr float kVolumeSilent = 0.0001f;

// Null past the end of the list, so a list with fewer than four entries simply leaves those wheels
// without an effect.
template <class T>
T* At(const std::vector<Ref<T>>& list, int index) {
    return index >= 0 && index < std::ssize(list) ? list[index].Get() : nullptr;
}

}  // namespace

void Effects::DoSurfaceUpdate() {
    PhysicsSurfaceUpdate(false);
}

// The wheel's own hit serves when it names a collider or the wheel is in the air. A wheel with
// contact but no collider needs a ray straight down, 1.01 long for a radius of 0.34. The result
// may point into `cast`, which must therefore outlive it; null means that the ray met nothing.
const RayHit* Effects::ResolveGroundHit(int wheel, RayHit& cast) const {
    const Durvane::Wheel& w = *_wheels[wheel];
    if (w.mRayHit.collider || !w.mHasContact) return &w.mRayHit;
    const QueryFilter filter{.layers = Vehicle->getRaycastLayer(), .ignoredBody = Vehicle->getBody()};
    const auto hit = physics::Raycast(w.getWheelPosition(), {0.f, -1.f, 0.f}, w.mRadius * 1.5f + 0.5f, filter);
    if (!hit) return nullptr;
    cast = *hit;
    return &cast;
}

void Effects::PhysicsSurfaceUpdate(bool replay) {
    RigidBody* body = Vehicle->getBody();
    float drag = 0.f;
    for (Durvane::Wheel* wheel : _wheels) {
        // Reset before the lookup, so that a wheel that left a listed ground does not keep that
        // ground's grip.
        if (wheel) wheel->mFrictionFactor = 1.f;
    }
    if (!SurfaceList.empty() && !_surfaceIndexByMat.empty()) {
        for (int i = 0; i < W; ++i) {
            if (!_wheels[i]) continue;
            RayHit cast;
            const RayHit* hit = replay ? &_wheels[i]->mRayHit : ResolveGroundHit(i, cast);
            const Collider* ground = hit ? hit->collider.Get() : nullptr;
            const auto found =
                ground && ground->material ? _surfaceIndexByMat.find(ground->material.get()) : _surfaceIndexByMat.end();
            // A wheel in the air or on an unlisted material adds no drag, and its `_surfaceIdx`
            // keeps the last known id.
            if (found == _surfaceIndexByMat.end()) continue;
            const SurfaceType& surface = SurfaceList[found->second];
            // A replay leaves this flag alone. In live driving the last wheel on a listed ground
            // decides it, whereas the drag is the highest of the wheels: 0, 0, 0.4 and 0.1 give
            // 0.4.
            if (!replay) onDirt = surface.isDirt;
            drag = std::max(drag, surface.Roughness);
            ApplySurface(i, surface, found->second);
        }
    }
    // Assigned afresh at each call, so nothing piles up; whatever else is written to `linearDrag`
    // is lost here, and extra drag has to come through `addedDrag`.
    if (body) body->linearDrag = drag + addedDrag;
}

void Effects::ApplySurface(int wheel, const SurfaceType& surface, int id) {
    _surfaceIdx[wheel] = id;
    _wheels[wheel]->mFrictionFactor = surface.Friction;
    for (ParticleEmitter* emitter : {_smoke[wheel].Get(), At(tyreParticle, wheel), _smokeChild[wheel].Get()}) {
        if (emitter) emitter->startColor = surface.SmokeColor;
    }
}

void Effects::NitroUpdate(float dt) {
    float m = 1.f;
    if (Nitro.Enabled) {
        Nitro.Active = input::IsHeld(Key::N);
        if (Nitro.Active && Nitro.Current > 0.f) {
            // With the default rates a full tank lasts 1 / 0.3, about 3.3 s, and an empty one
            // takes 10 s to fill.
            Nitro.Current = std::max(0.f, Nitro.Current - Nitro.ConsumeSpeed * dt);
            if (Nitro.Current <= 0.f) Nitro.Active = false;
            m = std::max(Nitro.Power, 1.f);
        } else if (Nitro.Current < 1.f) {
            Nitro.Current = std::min(1.f, Nitro.Current + Nitro.RestoreSpeed * dt);
        }
        // Nitro only lights the flame; MuzzleUpdate puts it out at its next decision without a
        // backfire.
        if (Muzzle.Root && m > 1.f && !Muzzle.Root->IsActiveSelf()) Muzzle.Root->SetActive(true);
        if (Nitro.Audio) {
            if (m > 1.f && !Nitro.Audio->IsPlaying()) Nitro.Audio->Play();
            if (m <= 1.f && Nitro.Audio->IsPlaying()) Nitro.Audio->Stop();
        }
    }
    // Written even with nitro disabled, so a value from setNitroMultiplier lasts only until the
    // next call.
    NitroMultiplier = m;
}

void Effects::MuzzleUpdate(float dt) {
    Durvane::Engine& engine = Vehicle->getEngine();
    if (!engine.isRunning()) return;
    const float r = engine.getRpmRatio();
    const float d = r - Muzzle.LastRpm;
    // Stored before the timer is looked at, so that the next difference covers one step and not
    // the whole wait.
    Muzzle.LastRpm = r;
    if (std::abs(d) < std::max(1e-6f * std::abs(d), 8.f * std::numeric_limits<float>::min())) return;
    const Durvane::Transmission& gearbox = Vehicle->getTransmission();
    // A ratio falling by 0.003 in 0.02 s is -0.15 a second, beyond the default limit of 0.1, and
    // counts as a lift-off if the throttle is below 0.9.
    const bool backfire = (d / dt < -Muzzle.DropLimit && engine.getThrottle() < 0.9f) ||
                          (gearbox.isChanging() && gearbox.getCurGear() != 0) || engine.isLimiterOn();
    if (Muzzle.Timer > 0.f) {
        Muzzle.Timer -= dt;
        return;
    }
    if (Muzzle.Root) Muzzle.Root->SetActive(backfire);
    if (backfire && Muzzle.Audio) {
        Random& random = Random::Shared();
        Muzzle.Audio->volume = BaseVolume * Muzzle.Volume * random.Range(1.f, 2.f);
        Muzzle.Audio->pitch = Muzzle.Pitch * random.Range(1.f, 2.f);
        Muzzle.Audio->Play();
    }
    // Set after each decision, with or without a backfire: an interval of 0.1 s gives a wait of
    // 0.075 to 0.125 s, during which flame and sound are left as they are.
    Muzzle.Timer = Random::Shared().Range(0.75f * Muzzle.Interval, 1.25f * Muzzle.Interval);
}

// Turns the vehicle's custom gravity without changing its strength. With 9.81 and all four normals
// at (0.6, 0.8, 0) it becomes (-5.886, -7.848, 0).
void Effects::GravityUpdate() {
    if (!GravityFollowsSurface || !Vehicle->mUseCustomGravity || Vehicle->getAxleCount() < 2) return;
    const Vec3 g = Vehicle->mCustomGravity;
    const float size = math::Length(g);
    const auto unit = [](Vec3 v) { return math::Length(v) > 0.00001f ? math::Normalize(v) : Vec3(0.f); };
    if (GravityCenter) {
        Vehicle->mCustomGravity = unit(GravityCenter->Position() - Vehicle->getPosition()) * size;
        return;
    }
    Vec3 up = unit(-g);
    // With no load on the wheels, `up` stays the reverse of the present gravity, so a jumping car
    // keeps the direction it left the ground with.
    if (Vehicle->getTotalWheelLoad() > 0.f) {
        const Durvane::Axle& front = Vehicle->mAxleList.front();
        const Durvane::Axle& back = Vehicle->mAxleList.back();
        const Vec3 n = unit(front.mWheelLeft.mRayHit.normal + front.mWheelRight.mRayHit.normal +
                            back.mWheelLeft.mRayHit.normal + back.mWheelRight.mRayHit.normal);
        // Normals that cancel out give a zero vector from `unit`, which must not replace `up`.
        if (math::Approximately(math::Length(n), 1.f)) up = n;
    }
    Vehicle->mCustomGravity = up * -size;
}

void Effects::SkidAudioUpdate(float dt) {
    const int count = static_cast<int>(SurfaceList.size());
    // The per-surface vectors are sized by CreateSoundEffects; if the list has changed length
    // since, indexing them would run out of bounds.
    if (count == 0 || std::ssize(_skidVolumes) != count) return;
    int s = -1;
    if (_skidCount > 0) {
        float sum = 0.f;
        // One loop serves the whole car, chosen by the rounded mean of the ids: 1, 1, 1 and 2 give
        // 1.25, so loop 1.
        for (int id : _surfaceIdx) sum += static_cast<float>(id);
        s = std::clamp(math::RoundToInt(sum * 0.25f), 0, count - 1);
    }
    for (int j = 0; j < count; ++j) {
        AudioSource* source = SurfaceList[j].SkidSound;
        if (!source) continue;
        if (j != s) {
            FadeOutSkid(j, dt);
            continue;
        }
        // The flag falls only once the fade-out is complete, so a skid resumed during the fade
        // keeps its pitch instead of jumping to a new one.
        if (!_skidWasPlaying[j]) {
            _skidPitchTarget[j] = Random::Shared().Range(SkidPitchMin, SkidPitchMax);
            _skidPitchCurrent[j] = _skidPitchTarget[j] * 0.95f;
        }
        _skidWasPlaying[j] = true;
        // With the default volumes and a step of 0.02 s the volume moves by 0.12, reaching 0.2 in
        // two steps.
        const float v = _skidVolumes[j] =
            math::MoveTowards(_skidVolumes[j], BaseVolume * SkidVolume, SkidFadeInSpeed * dt);
        if (!source->IsPlaying()) source->Play();
        // Compared with the last value written, not the last computed, so small changes add up
        // until they are worth a write.
        if (std::abs(v - _lastSkidVolumes[j]) > kAudioDiffEps) source->volume = _lastSkidVolumes[j] = v;
        float& p = _skidPitchCurrent[j];
        p += (_skidPitchTarget[j] - p) * math::Clamp01(dt * SkidPitchLerpSpeed);
        if (std::abs(p - _lastSkidPitches[j]) > kAudioDiffEps) source->pitch = _lastSkidPitches[j] = p;
    }
}

// The source stops only when silent, which avoids an audible cut: from 0.2, steps of 0.02 s give
// 0.12, 0.04 and 0. The caller has checked that the surface has a source.
void Effects::FadeOutSkid(int j, float dt) {
    AudioSource* source = SurfaceList[j].SkidSound;
    float& v = _skidVolumes[j];
    v = math::MoveTowards(v, 0.f, SkidFadeOutSpeed * dt);
    if (v <= kVolumeSilent) {
        if (_lastSkidVolumes[j] != 0.f) source->volume = 0.f;
        _lastSkidVolumes[j] = 0.f;
        if (source->IsPlaying()) source->Stop();
        v = 0.f;
        _skidWasPlaying[j] = false;
    } else if (std::abs(v - _lastSkidVolumes[j]) > kAudioDiffEps) {
        source->volume = _lastSkidVolumes[j] = v;
    }
}
