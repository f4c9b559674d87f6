/*
 * Records the cars into a ring, one moment per fixed step, and loads the moments back in either
 * direction. record() writes at mPlayIndex and moves both indices on, while playBack() moves
 * mRewindIndex alone and stops time and sound when it would meet mPlayIndex. setState() sets both
 * running again.
 */
#include "app/provingground/samples/RewindReplay.h"

#include "engine/audio/Audio.h"
#include "engine/debug/DebugGui.h"
#include "engine/render/Screen.h"
#include "engine/scene/Time.h"
#include "game/vehicle/Vehicle.h"

namespace Durvane {
namespace {

void SetRunning(bool running) {
    Time::SetScale(running ? 1.f : 0.f);
    audio::SetMasterVolume(running ? 1.f : 0.f);
}

}  // namespace

void RewindReplay::OnStart() {
    // The later loops dereference every entry, so nulls go first. With no cars left the ring stays
    // empty and OnFixedUpdate() does nothing.
    std::erase(VehicleList, nullptr);
    if (!VehicleList.empty()) mMoments.resize(std::max(math::ToInt(ReplayTime / Time::kFixedDelta), 0));
    clearSnapshots();
}

void RewindReplay::clearSnapshots() {
    std::vector<VehicleState> now;
    for (const Ref<Vehicle>& car : VehicleList) {
        now.push_back(
            {.mPosition = car->getPosition(), .mRotation = car->getRotation(), .mInput = VehicleState::InputState{}});
    }
    // Gives every moment one entry per car, which record() indexes, and makes moments not yet
    // recorded show the car where it stands now.
    std::ranges::fill(mMoments, now);
}

void RewindReplay::setState(State next) {
    mState = next;
    SetRunning(true);
    for (const Ref<Vehicle>& car : VehicleList) car->setUpdateInputs(next == PLAY);
    if (next == PLAY) clearSnapshots();
}

void RewindReplay::OnFixedUpdate() {
    if (mMoments.empty()) return;
    if (mState == PLAY) return record();
    playBack(mState == REWIND ? -1 : 1);
}

void RewindReplay::record() {
    for (size_t car = 0; car < VehicleList.size(); ++car) {
        VehicleState& snapshot = mMoments[mPlayIndex][car];
        snapshot.mStateTime = mLocalTime;
        VehicleList[car]->saveState(snapshot);
    }
    mPlayIndex = mRewindIndex = (mPlayIndex + 1) % mMoments.size();
    mRecordedUntil = mLocalTime += Time::kFixedDelta;
}

void RewindReplay::playBack(int direction) {
    // Adding the size first keeps a step back from 0 inside the ring: with 250 moments, (0 + 250 -
    // 1) % 250 is 249.
    const size_t next = (mRewindIndex + mMoments.size() + direction) % mMoments.size();
    if (next == mPlayIndex) {
        SetRunning(false);
    } else {
        mRewindIndex = next;
        mLocalTime += static_cast<float>(direction) * Time::kFixedDelta;
    }
    for (size_t car = 0; car < VehicleList.size(); ++car) VehicleList[car]->loadState(mMoments[mRewindIndex][car]);
}

void RewindReplay::drawGui() {
    if (!ShowGUI) return;
    window("Rewind/Replay", {Screen::Size().x - 390.f, 5.f, 125.f, 140.f}, [this] {
        if (debug::Button("Rewind")) setState(REWIND);
        if (debug::Button("Replay")) setState(REPLAY);
        if (debug::Button("Cancel")) setState(PLAY);
        const float ahead = mLocalTime - mRecordedUntil;
        // Rewinding from live driving counts down from ReplayTime, replaying from it counts up
        // from 0.
        float position = ahead > 0.f ? ahead : ReplayTime + ahead;
        debug::EnabledIf(false, [&] { debug::Slider("##position", position, 0.f, ReplayTime); });
    });
}

}  // namespace Durvane
