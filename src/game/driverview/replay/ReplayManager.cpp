/*
 * Watches the recording until there is enough of it, then plays it back by loading recorded states
 * into the real car. `replayIndex` is the frame on show; jumps and playback both change it through
 * `ShowFrame`, which also raises the timer event that the HUD follows. While in replay mode, each
 * update either holds the pose of that frame or advances by the time passed. The car must be
 * frozen on entry and released on exit, or physics and playback would both move it.
 */
#include "game/driverview/replay/ReplayManager.h"

#include "engine/math/Rotation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/carsystems/damage/RealisticCarDamage.h"
#include "game/carsystems/effects/Effects.h"
#include "game/common/EventHandler.h"
#include "game/driverview/replay/ReplayData.h"
#include "game/vehicle/Vehicle.h"

namespace {

constexpr int kFramesPerSecond = 30;
// 900 frames. This and the 300 frames of a skip are half a minute and ten seconds only for a
// recording made at 30 frames per second.
constexpr int kMinFrames = 30 * kFramesPerSecond;
constexpr int kSkipFrames = 10 * kFramesPerSecond;
constexpr float kCheckPeriod = 0.1f;  ///< s

Ref<ReplayManager> instance;

float SecondsOf(int frames) {
    return static_cast<float>(frames) / kFramesPerSecond;
}

}  // namespace

ReplayManager* ReplayManager::Instance() {
    return instance;
}

bool ReplayManager::IsReplaying() {
    return instance && instance->replayMode;
}

void ReplayManager::AssignCar(Durvane::Vehicle* newCar) {
    car = newCar;
}

void ReplayManager::SetBuffer(std::shared_ptr<ReplayData> b) {
    buffer = std::move(b);
    // A new recording has to earn its own announcement, so the flag of the previous one is
    // dropped.
    replayActiveNotified = false;
}

bool ReplayManager::IsAvailable() const {
    return car && buffer && buffer->IsReady(kMinFrames);
}

void ReplayManager::EnterReplay() {
    if (!IsAvailable()) return;
    // Must precede `JumpToStart`, since `JumpTo` does nothing outside replay mode.
    replayMode = true;
    _startReplay = false;
    // Counts as announced, so leaving the replay does not raise `OnReplayActive` again while the
    // recording stays available.
    replayActiveNotified = true;
    SetFrozen(true);
    // The HUD comes up before the jump, so that it can hear the timer event which the jump raises.
    SetActive(hud, true);
    JumpToStart();
}

void ReplayManager::ExitReplay() {
    if (!replayMode) return;
    // Has to happen while `replayMode` is still set, or the jump is refused. The last frame puts
    // the car back where recording stopped.
    if (IsAvailable()) JumpToLive();
    replayMode = false;
    _startReplay = false;
    // `OnUpdate` also exits when the car is gone, and then there is nothing to release.
    if (car) SetFrozen(false);
    EventHandler::OnReplayExit.Raise();
    SetActive(hud, false);
}

void ReplayManager::Forward10Seconds() {
    JumpTo(replayIndex + kSkipFrames);
}

void ReplayManager::Rewind10Seconds() {
    JumpTo(replayIndex - kSkipFrames);
}

void ReplayManager::JumpToLive() {
    if (buffer) JumpTo(buffer->Length() - 1);
}

void ReplayManager::OnCreate() {
    instance = this;
    Effects::isReplaying = &ReplayManager::IsReplaying;
    if (replayHUD) hud = scene::Instantiate(replayHUD);
    CallEvery(kCheckPeriod, kCheckPeriod, [this] { AnnounceAvailability(); });
}

void ReplayManager::OnEnable() {
    EventHandler::OnReplayStart.Add(*this, &ReplayManager::EnterReplay);
}

void ReplayManager::OnUpdate() {
    if (!replayMode) return;
    if (!IsAvailable()) return ExitReplay();
    car->getBody()->SetKinematic(true);
    // Unscaled time keeps the playback at real speed when the game's time scale is changed.
    if (_startReplay) return Play(Time::UnscaledDelta());
    const Durvane::VehicleState& frame = buffer->At(replayIndex);
    car->GetObject().SetPose({frame.mPosition, frame.mRotation});
}

void ReplayManager::OnDisable() {
    EventHandler::OnReplayStart.Remove(*this);
}

void ReplayManager::AnnounceAvailability() {
    if (replayMode) return;
    // The event marks the change from unavailable to available. If the recording becomes
    // unavailable the flag falls, and the next change is announced again.
    const bool wasNotified = std::exchange(replayActiveNotified, IsAvailable());
    if (replayActiveNotified && !wasNotified) EventHandler::OnReplayActive.Raise();
}

void ReplayManager::Play(float dt) {
    // Carries the unused time over to the next update. From 0, a dt of 0.05 s at 1/30 s per frame
    // shows one frame and leaves about 0.0167 s, so t below is 0.5. A long dt shows several frames
    // in turn.
    for (replayTimer += dt; replayTimer >= replayFrameTime; replayTimer -= replayFrameTime) {
        // At the end the replay goes back to its first frame and stops. `JumpTo` has zeroed the
        // timer, and the event lets the HUD switch to its paused state.
        if (replayIndex + 1 >= buffer->Length()) {
            _startReplay = false;
            JumpToStart();
            return EventHandler::OnReplayPause.Raise();
        }
        ShowFrame(replayIndex + 1);
    }
    // The pose runs from the previous frame to the current one, thus up to one frame behind the
    // loaded state. At index 0 both are the same frame, and the car stands still.
    const Durvane::VehicleState& previous = buffer->At(std::max(replayIndex - 1, 0));
    const Durvane::VehicleState& current = buffer->At(replayIndex);
    const float t = replayTimer / replayFrameTime;
    car->GetObject().SetPose(
        {math::Lerp(previous.mPosition, current.mPosition, t), math::Slerp(previous.mRotation, current.mRotation, t)});
    car->forceWheelVisualsUpdate(dt);
}

void ReplayManager::JumpTo(int position) {
    if (!replayMode || !IsAvailable()) return;
    replayTimer = 0.f;
    // Skips past either end stop there: 300 frames back from frame 120 would be -180 and becomes
    // 0.
    ShowFrame(math::ClampInt(position, 0, buffer->Length() - 1));
}

void ReplayManager::ShowFrame(int position) {
    replayIndex = position;
    const Durvane::VehicleState& frame = buffer->At(position);
    car->loadState(frame);
    if (Effects* effects = car->Get<Effects>()) effects->LoadState(frame);
    if (auto* damage = car->Get<RealisticCarDamage>()) damage->LoadState(frame);
    car->updateSteeringVisuals();
    // The total counts frames, so the last of 5400 reports about 179.97 s of 180 s.
    EventHandler::OnTimerUpdate.Raise(SecondsOf(position), SecondsOf(buffer->Length()));
}

void ReplayManager::SetFrozen(bool frozen) {
    RigidBody& body = *car->getBody();
    body.SetKinematic(frozen);
    // Cleared in both directions. On release this drops whatever speed the last loaded frame
    // brought along, so that the car does not shoot off.
    body.SetVelocity(math::kZero);
    body.SetAngularVelocity(math::kZero);
    car->setManualUpdate(frozen);
    car->setUpdateInputs(!frozen);
}
