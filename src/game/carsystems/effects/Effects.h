#pragma once

#include <array>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/math/Color.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/scene/Template.h"
#include "game/carsystems/effects/GlowLights.h"
#include "net/rooms/View.h"

class AudioManager;
class AudioSource;
class DirtParticles;
class MeshRenderer;
class ParticleEmitter;
class SkidStrip;
class WheelClousAlphaController;
struct RayHit;
namespace Durvane {
class Vehicle;
class Wheel;
struct VehicleState;
}  // namespace Durvane

/// What the player sees and hears of the tyres and the lamps of a car: smoke, dust, sparks and marks per wheel, the
/// ground under each wheel (its grip and drag), skid, crash, nitro and backfire sounds, glowing lamps and a nitro on
/// key N. Only the client that drives the car works from the physics; other clients get the lamps by the stream.
class Effects : public Component, public rooms::Observed {
public:
    static constexpr int W = 4;
    static constexpr float kAudioDiffEps = 0.005f;
    static constexpr float SkidFadeInSpeed = 6.f;   ///< volume a second
    static constexpr float SkidFadeOutSpeed = 4.f;  ///< volume a second
    static constexpr int kHitFxPoolSize = 8;

    /// Set by the instant replay, and asked each step: while a replay plays, the effects stand still.
    static inline bool (*isReplaying)() = nullptr;

    /// One kind of ground. Its index in `SurfaceList` is its id.
    struct SurfaceType {
        PhysicsMaterialPtr Material;  ///< that identifies it
        float Friction = 1.f;         ///< the wheels' grip factor on it
        float Roughness = 0.f;        ///< 1/s, linear drag of the body on it
        AudioClipPtr SkidClip;
        Ref<AudioSource> SkidSound;  ///< made at start
        Color SmokeColor = Color::White();
        bool isDirt = false;  ///< sprays dirt instead of smoke
    };

    struct NitroConfig {
        bool Enabled = false;
        float Power = 2.f;          ///< torque factor while boosting
        float RestoreSpeed = 0.1f;  ///< tank a second
        float ConsumeSpeed = 0.3f;  ///< tank a second
        float Volume = 0.3f;
        AudioClipPtr Clip;
        float Current = 1.f;  ///< 0..1
        bool Active = false;
        Ref<AudioSource> Audio;
    };

    struct MuzzleConfig {
        Ref<Object> Root;  ///< the flame
        AudioClipPtr Clip;
        float Volume = 0.1f;
        float Pitch = 0.2f;
        float Interval = 0.1f;   ///< s
        float DropLimit = 0.1f;  ///< rpm share a second that counts as a lift-off
        float LastRpm = 0.f;
        float Timer = 0.f;
        Ref<AudioSource> Audio;
    };

    // FL, FR, RL, RR.
    std::vector<Ref<ParticleEmitter>> tyreParticle;
    std::vector<Ref<WheelClousAlphaController>> tyreClouds;
    std::vector<Ref<ParticleEmitter>> tyreSparks;
    std::vector<Ref<DirtParticles>> dirtParticles;
    Ref<Durvane::Vehicle> Vehicle;  ///< the one on this object when empty
    std::vector<SurfaceType> SurfaceList;
    Template hitParticles;
    float SurfaceUpdateInterval = 0.f;  ///< s; 0 or less for every physics step
    bool ShowTireSmoke = true;
    bool ShowSkidmark = true;
    AudioClipPtr CrashClip;
    float BaseVolume = 1.f;
    float SkidVolume = 0.2f;
    float CrashVolume = 0.2f;
    float SkidPitchMin = 0.85f;
    float SkidPitchMax = 1.15f;
    float SkidPitchLerpSpeed = 8.f;  ///< 1/s
    float LongSlipThreshold = 0.2f;
    float LatSlipThreshold = 0.2f;
    NitroConfig Nitro;
    MuzzleConfig Muzzle;
    bool GravityFollowsSurface = false;
    Ref<Object> GravityCenter;
    bool ShowSleepingStatus = false;
    Ref<MeshRenderer> BodyRenderer;
    Color AwakeColor{1.f, 0.92156863f, 0.015686275f, 1.f};
    Color SleepingColor{1.f, 0.f, 0.f, 1.f};
    /// 1/s of linear drag on top of the ground's, for other systems (an empty tank).
    float addedDrag = 0.f;

    // The lamps.
    std::vector<GlowConfig> GlowLights;
    float BlinkerPeriod = 0.9f;  ///< s
    float BlinkerDuty = 0.55f;   ///< the lit share of a cycle
    bool HeadlightsOn = false;

    bool onDirt = false;

    float getNitroMultiplier() const { return NitroMultiplier; }
    void setNitroMultiplier(float value) { NitroMultiplier = value; }
    /// Offline, or the car's view is this client's.
    bool IsOwner() const;
    void setVolume(float f);

    void SetHeadlights(bool on) { HeadlightsOn = on; }
    void SetSignalLeft(bool on);
    void SetSignalRight(bool on);
    void SetHazard(bool on);
    void CancelSignals() { _hazard = _signalLeft = _signalRight = false; }
    bool IsReverse() const;
    bool SignalLeft() const { return _signalLeft; }
    bool SignalRight() const { return _signalRight; }
    bool Hazard() const { return _hazard; }
    /// Whether a blinker lamp is in the lit part of its cycle.
    bool BlinkLit() const;

    void WriteStream(rooms::Values& stream) override;
    void ReadStream(rooms::ValueReader& stream, rooms::Player& sender) override;

    void SaveState(Durvane::VehicleState& state) const;
    void LoadState(const Durvane::VehicleState& state);
    void DoReplaySurfaceUpdate(const Durvane::VehicleState& state);

    int SurfaceIndex(int wheel) const { return _surfaceIdx[wheel]; }
    int SkidCount() const { return _skidCount; }
    AudioSource* CrashSource() const { return _crash; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFixedUpdate() override;
    void OnLateUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

    static bool InReplay();
    static float EffectsVolume();
    void CreateVisualEffects();
    void TakeSmoke(Object& effects, int wheel);
    void CreateSoundEffects();
    AudioSource& AddSource(const AudioClipPtr& clip, float volume, float pitch, bool loop, float doppler);
    void InitHitFxPool();
    void SpawnHitFxFromPool(Vec3 position, Quat rotation);
    Routine DeactivateHitFxAfter(int index, float seconds);

    void DoSurfaceUpdate();
    void PhysicsSurfaceUpdate(bool replay);
    void ApplySurface(int wheel, const SurfaceType& surface, int id);
    const RayHit* ResolveGroundHit(int wheel, RayHit& cast) const;
    void NitroUpdate(float dt);
    void MuzzleUpdate(float dt);
    void GravityUpdate();

    void EffectUpdate(float dt);
    void UpdateSkidmarks();
    void UpdateEmitters();
    void SkidAudioUpdate(float dt);
    void FadeOutSkid(int surface, float dt);
    void PlayRimGrindSoundSafe(bool on);
    void ReplayEffectUpdate(const Durvane::VehicleState& state);
    void SwitchAll(bool smoke, bool sparks, bool dirt);
    void ResetEmissionCaches() { _emSmoke = _emSmokeChild = _emTyrePart = _emTyreSparks = {-1, -1, -1, -1}; }

    void OnTirePop();
    void OnTireRepaired();
    void OnQualityChanged(int level);
    void OnVehicleSleepStateChanged(bool sleeping);

    void AdvanceBlink(float dt);
    void SetupGlowMaterials();
    void UpdateGlowLights(float dt);

    float NitroMultiplier = 1.f;
    bool _tiresPopped = false;
    bool started = false;
    bool subscribed = false;
    Ref<rooms::View> view;
    std::array<Durvane::Wheel*, W> _wheels{};
    std::array<int, W> _surfaceIdx{};
    std::array<Ref<SkidStrip>, W> _smark;
    std::array<Ref<ParticleEmitter>, W> _smoke;
    std::array<Ref<ParticleEmitter>, W> _smokeChild;
    std::array<int, W> _skidId{-1, -1, -1, -1};
    int _skidCount = 0;
    std::array<float, W> _lng{};
    std::array<float, W> _lat{};
    std::array<signed char, W> _emSmoke{-1, -1, -1, -1};
    std::array<signed char, W> _emSmokeChild{-1, -1, -1, -1};
    std::array<signed char, W> _emTyrePart{-1, -1, -1, -1};
    std::array<signed char, W> _emTyreSparks{-1, -1, -1, -1};

    std::vector<float> _skidVolumes;
    std::vector<float> _lastSkidVolumes;
    std::vector<float> _lastSkidPitches;
    std::vector<float> _skidPitchTarget;
    std::vector<float> _skidPitchCurrent;
    std::vector<bool> _skidWasPlaying;
    std::unordered_map<const PhysicsMaterial*, int> _surfaceIndexByMat;
    float _surfaceTimer = 0.f;

    std::vector<Ref<Object>> _hitFxPool;
    std::vector<double> _hitFxAvailableAt;
    std::vector<std::vector<Ref<ParticleEmitter>>> _hitFxSystems;
    int _hitFxNextIndex = 0;

    Ref<AudioSource> _crash;
    Ref<AudioManager> _audioManager;
    double _nextAudioLookupTime = 0;

    bool _signalLeft = false;
    bool _signalRight = false;
    bool _hazard = false;
    float _blinkTimer = 0.f;
    float _syncedBrake01 = 0.f;
    bool _syncedIsReverse = false;
    std::unordered_map<int, GlowAggregate> _glowAggregates;
    std::unordered_map<int, float> _lastGlowValues;
};
