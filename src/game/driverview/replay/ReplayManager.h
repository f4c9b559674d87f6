#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

class ReplayData;
namespace Durvane {
class Vehicle;
struct VehicleState;
}  // namespace Durvane

/// Offers the instant replay once half a minute is recorded, and plays it on the frozen car, in real time.
class ReplayManager : public Component {
public:
    Template replayHUD;                  ///< must start inactive
    float replayFrameTime = 1.f / 30.f;  ///< s

    static ReplayManager* Instance();
    /// Whether the scene has a manager, and that is in replay mode.
    static bool IsReplaying();

    void AssignCar(Durvane::Vehicle* newCar);
    void SetBuffer(std::shared_ptr<ReplayData> b);
    bool IsAvailable() const;
    bool IsReplayMode() const { return replayMode; }
    bool IsPlaying() const { return _startReplay; }
    void ToggleReplay(bool status) { _startReplay = status; }

    /// Starts paused, at the oldest frame.
    void EnterReplay();
    /// Gives the car back, at rest where it was.
    void ExitReplay();
    void Forward10Seconds();
    void Rewind10Seconds();
    void JumpToStart() { JumpTo(0); }
    void JumpToLive();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void AnnounceAvailability();
    void Play(float dt);
    void JumpTo(int position);
    void ShowFrame(int position);
    void SetFrozen(bool frozen);

    std::shared_ptr<ReplayData> buffer;
    Ref<Durvane::Vehicle> car;
    Ref<Object> hud;
    int replayIndex = 0;
    float replayTimer = 0.f;  ///< s since the current frame
    bool replayMode = false;
    bool _startReplay = false;
    bool replayActiveNotified = false;
};
