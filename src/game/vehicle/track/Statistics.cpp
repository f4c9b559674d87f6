/*
 * Turns the vehicle's speed, steering angle and place on the track into running figures, frame by
 * frame, and draws them. A vehicle at rest resets the acceleration runs and ends the frame early,
 * so drift and laps stand still too. While it moves, the measurements run independently of each
 * other, and laps also need a usable spline.
 */
#include "game/vehicle/track/Statistics.h"

#include <fmt/format.h>

#include "engine/debug/DebugGui.h"
#include "engine/render/Screen.h"
#include "engine/scene/Time.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/track/SplineTool.h"

namespace Durvane {
namespace {

constexpr float kLeastDriftSpeed = 3.f;  ///< m/s
/// The path parameter falling back by more than this means that the car has crossed the start.
constexpr float kLapJump = 0.9f;

}  // namespace

void Statistics::OnStart() {
    if (!Vehicle) Vehicle = Get<Durvane::Vehicle>();
}

void Statistics::OnUpdate() {
    if (!Vehicle) return;
    const float kmh = Vehicle->getKMHSpeed();
    if (kmh <= 0.f) {
        mZero100Time = mZero200Time = 0.f;
        mGot100Result = mGot200Result = false;
        // Standing still ends a braking run but keeps its distance, so the result stays on show.
        mGotZeroResult = true;
        return;
    }
    timeSpeedRuns(kmh);
    scoreDrift();
    if (SplineTool::isUsable(Spline)) timeLaps();
}

void Statistics::timeSpeedRuns(float kmh) {
    // The clock stops at the goal until the vehicle has stood still again, and pauses in a
    // negative gear.
    const auto timeRun = [&](float goal, float& time, bool& got) {
        if (got || Vehicle->mTransmission.mCurGear < 0) return;
        got = kmh >= goal;
        if (!got) time += Time::Delta();
    };
    timeRun(100.f, mZero100Time, mGot100Result);
    timeRun(200.f, mZero200Time, mGot200Result);

    // Each frame at 100 km/h or more re-arms the braking run. Below that, at 72 km/h or 20 m/s, a
    // frame of 0.02 s adds 0.4 m.
    if (kmh >= 100.f) {
        mHundredZeroDistance = 0.f;
        mGotZeroResult = false;
    } else if (!mGotZeroResult) {
        mHundredZeroDistance += kmh * Utility::kmh2ms * Time::Delta();
    }
}

void Statistics::scoreDrift() {
    const float speed = Vehicle->getVelocitySize();
    const float angle = std::abs(Vehicle->getSteerDeltaAngle(false));
    if (speed > kLeastDriftSpeed && angle >= DriftThreshold) {
        mTotalDrift += speed * angle / 90.f;
        mCurrentDrift += math::Distance(mLastDriftPos, Vehicle->getPosition());
    } else {
        mCurrentDrift = 0.f;
    }
    // Updated outside a drift as well, or the next drift would begin with the distance driven
    // since the last one.
    mLastDriftPos = Vehicle->getPosition();
}

void Statistics::timeLaps() {
    const float param = Spline->getClosestParam(Vehicle->getPosition());
    // A fall from 0.98 to 0.03 is 0.95 and ends the lap; a small step backwards just adds time.
    if (std::exchange(mLastTF, param) - param > kLapJump) {
        mLastLapTime = std::exchange(mLapTime, 0.f);
    } else {
        mLapTime += Time::Delta();
    }
}

void Statistics::drawGui() {
    if (!Vehicle) return;
    if (ShowGUI) {
        window("Statistics", mWindowRect, [this] {
            debug::LabelAt({10, 20}, fmt::format("V:{:.1f}", Vehicle->getKMHSpeed()));
            debug::LabelAt({10, 40}, fmt::format("0-100:{:.2f} s", mZero100Time));
            debug::LabelAt({10, 60}, fmt::format("0-200:{:.2f} s", mZero200Time));
            debug::LabelAt({10, 80}, fmt::format("100-0:{:.1f} m", mHundredZeroDistance));
            debug::LabelAt({10, 100}, "Cur Lap:" + Utility::formatTime(mLapTime));
            debug::LabelAt({10, 120}, "Last Lap:" + Utility::formatTime(mLastLapTime));
        });
    }
    if (!ShowDriftScore) return;
    const bool drifting = mCurrentDrift > 0.f;
    const Rect place{Screen::Size().x - 300.f, 20.f, 250.f, 50.f};
    debug::Caption(place, fmt::format("{:.0f}", mTotalDrift), drifting ? 48.f : 42.f, 1.f);
    if (drifting) debug::Caption(place.Moved({0.f, place.height}), fmt::format("{:.0f} m", mCurrentDrift), 24.f, 1.f);
}

}  // namespace Durvane
