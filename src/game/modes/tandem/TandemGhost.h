#pragma once

#include <optional>

#include "engine/core/Event.h"
#include "engine/math/Pose.h"
#include "engine/scene/Component.h"
#include "game/modes/tandem/TandemReplaySaver.h"

struct Template;
class RigidBody;

namespace TandemMode {

/// Plays a recorded run as a ghost car: a look-alike body made of a source car's meshes and colliders, driven along
/// the recorded poses through physics, so that the player can touch it, with its wheels steering and spinning as
/// recorded.
class TandemGhost : public Component {
public:
    /// Playback rate; below 0 it stands still while still playing.
    float PlaybackSpeed = 1.f;

    bool IsPlaying() const { return _isPlaying; }
    bool IsPaused() const { return _paused; }
    Object* GhostObject() const { return _ghostObj; }
    /// The body's pose; none without a body.
    std::optional<Pose> GhostTransform() const;
    const TandemReplaySaver::ReplayFile* GetLoadedFile() const { return _fileData.get(); }

    /// Loads `filename` and starts it, wearing the look of `visualSource`, or of the player's car without one. Stays
    /// stopped without a usable run or without the player's car. Gives whether it plays.
    bool LoadAndPlay(std::string_view filename, const Template* visualSource = nullptr);
    void Pause() { _paused = true; }
    void Resume() { _paused = false; }
    /// Destroys the body and drops the run.
    void Stop();

    /// A run with at least 10 frames that counts no more frames than it holds.
    static bool IsReplayUsable(const TandemReplaySaver::ReplayFile* replay);

    /// Drops the standing start of a run but 5 frames before the car first moves.
    static void SkipStandingStart(TandemReplaySaver::ReplayFile& replay);

private:
    struct WheelPose {
        Ref<Object> wheel;
        float camber = 0.f;  ///< degrees, negated on the right
        float toe = 0.f;
        bool isRightSide = false;
    };

    void OnFixedUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override { Stop(); }

    void BuildBody(Object& source);
    void ReadWheels(Object& source);
    /// Brings the body to `target` within one fixed step, through physics, so that it still collides.
    void MoveBodyTo(const Pose& target, float step);

    Ref<Object> _ghostObj;
    Ref<RigidBody> _ghostRb;
    bool _isPlaying = false;
    bool _paused = false;
    int _frameIndex = 0;
    int _totalFrames = 0;
    float _playbackTime = 0.f;  ///< s since the first frame
    float _startTime = 0.f;     ///< the first frame's stamp
    Pose _target;               ///< where the body is led, and held while paused
    TandemReplaySaver::ReplayPtr _fileData;
    std::vector<WheelPose> _wheels;  ///< left at 2i, right at 2i + 1
    float _maxSteerAngle = 0.f;      ///< degrees
    std::vector<float> _wheelPitch;
    float _steer = 0.f;
};

/// Sits on a trigger and tells when a car comes into it.
class TandemGhostCollider : public Component {
public:
    Event<> OnPlayerCollision;

private:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace TandemMode
