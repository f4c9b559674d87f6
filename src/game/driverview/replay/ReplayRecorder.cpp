/*
 * Samples the car at a fixed rate into a buffer that it shares with the replay manager. `OnStart`
 * decides whether to record at all and hands the buffer over; from then on every physics step
 * writes the frames that have fallen due. Recording rests during a replay, so the played-back
 * motion does not overwrite the original.
 */
#include "game/driverview/replay/ReplayRecorder.h"

#include "engine/scene/Time.h"
#include "game/carsystems/damage/RealisticCarDamage.h"
#include "game/carsystems/effects/Effects.h"
#include "game/common/PlayMode.h"
#include "game/driverview/replay/ReplayData.h"
#include "game/driverview/replay/ReplayManager.h"
#include "game/vehicle/Vehicle.h"

void ReplayRecorder::OnStart() {
    car = Get<Durvane::Vehicle>();
    ReplayManager* manager = ReplayManager::Instance();
    // The check of `fps` also protects the divisions by it further down.
    if (!*PlayMode::isSolo || !manager || !car || fps <= 0) return SetEnabled(false);

    Durvane::VehicleState blank;
    Capture(blank);
    // The default 180 s at 30 frames per second make 5400 frames, built from a state captured from
    // this very car.
    buffer = std::make_shared<ReplayData>(math::ToInt(ReplayTime * static_cast<float>(fps)), blank);
    manager->SetBuffer(buffer);
    RecordFrame();
}

void ReplayRecorder::OnFixedUpdate() {
    if (!buffer || ReplayManager::IsReplaying()) return;
    const float waitTime = 1.f / static_cast<float>(fps);
    // Subtracting the period, instead of zeroing the timer, keeps the average rate. With steps of
    // 0.02 s and a period of 0.0333 s, the second step reaches 0.04 s, records, and keeps 0.0067
    // s.
    for (elapsedTime += Time::Delta(); elapsedTime >= waitTime; elapsedTime -= waitTime) RecordFrame();
}

void ReplayRecorder::RecordFrame() {
    Durvane::VehicleState& frame = buffer->GetNextWriteFrame();
    Capture(frame);
    // Frames fall due between the physics steps. Taken as they are, they would play back in fits and starts.
    const float late = std::max(elapsedTime - 1.f / static_cast<float>(fps), 0.f);
    // `elapsedTime` still contains this frame's own period here, so the excess is its lateness. At
    // 0.0067 s late and 30 m/s, the car is set back 0.2 m.
    frame.mPosition -= frame.mVelocity * late;
    Durvane::Utility::rotateQuat(frame.mRotation, -frame.mAngularVelocity * late);
    buffer->AddFrame(frame);
}

// Saves the same three parts that `ReplayManager::ShowFrame` loads. A part added here has to be
// loaded there too, or the replay will not show it.
void ReplayRecorder::Capture(Durvane::VehicleState& frame) const {
    frame.mStateTime = static_cast<float>(Time::Now());
    car->saveState(frame);
    if (const Effects* effects = Get<Effects>()) effects->SaveState(frame);
    if (auto* damage = Get<RealisticCarDamage>()) damage->SaveState(frame);
}
