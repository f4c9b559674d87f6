/*
 * Returns a replay snapshot to neutral values in place, so it can be filled again.
 */
#include "game/vehicle/VehicleState.h"

#include <algorithm>

namespace Durvane {

void VehicleState::reset() {
    mStateTime = mVehicleTime = mPauseTime = 0.f;
    mPosition = mVelocity = mAngularVelocity = math::kZero;
    mRotation = math::kNoRotation;
    mRpm = mLimiter = mFeedbackRpm = 0.f;
    mCurGear = mNextGear = 0;
    if (mInput) mInput->reset();

    // Overwrites existing entries only: the tables keep their axle count, and empty ones stay
    // empty.
    std::ranges::fill(mActive, std::array{true, true});
    for (auto* table : {&mLastCompressLength, &mPitch, &mRealSpeed}) std::ranges::fill(*table, std::array{0.f, 0.f});

    // Gives up this snapshot's share; others holding the same sets keep them.
    meshVertices.reset();
    paintAccumulatedDamage = windowAccumulatedDamage = 0.f;
    windowIsBroken = smokeActive = false;
    frontBumperDetached = rearBumperDetached = false;
    frontBumperIsBent = rearBumperIsBent = false;
}

}  // namespace Durvane
