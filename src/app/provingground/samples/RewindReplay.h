#pragma once

#include <vector>

#include "game/vehicle/VehicleState.h"
#include "game/vehicle/track/GuiComponent.h"

namespace Durvane {

class Vehicle;

/// Keeps the last few seconds of some cars, and plays them backwards or forwards. At either end time stands still.
class RewindReplay : public GuiComponent {
public:
    enum class State { PLAY, REWIND, REPLAY };
    using enum State;

    std::vector<Ref<Vehicle>> VehicleList;
    float ReplayTime = 5.f;  ///< s
    bool ShowGUI = true;

    /// `PLAY` drives on from what is shown, and forgets the recording.
    void setState(State next);

private:
    void OnStart() override;
    void OnFixedUpdate() override;
    void drawGui() override;

    void clearSnapshots();
    void record();
    void playBack(int direction);

    /// A ring of moments, each with a snapshot for every car.
    std::vector<std::vector<VehicleState>> mMoments;
    State mState = PLAY;
    size_t mPlayIndex = 0;
    size_t mRewindIndex = 0;
    float mLocalTime = 0.f;  ///< s
    float mRecordedUntil = 0.f;
};

}  // namespace Durvane
