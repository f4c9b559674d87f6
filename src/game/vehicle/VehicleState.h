#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Vector.h"

namespace Durvane {

/// One car at one moment, for replays. The vehicle fills and restores it first, then the effects, then the damage.
/// Reuse a snapshot: only the first save allocates.
struct VehicleState {
    /// The input stage's final commands.
    struct InputState {
        int mTick = 0;
        int mLife = 0;
        float mEngine = 0.f;
        float mBrake = 0.f;
        float mSteer = 0.f;
        float mClutch = 0.f;
        int mGearbox = 0;
        int mThrottle = 0;  ///< the throttle state: -1, 0 or 1
        bool mHandbrake = false;

        void reset() { *this = {}; }
    };

    /// Indexed [axle][side], with 0 for the left wheel.
    template <class T>
    using PerWheel = std::vector<std::array<T, 2>>;

    float mStateTime = 0.f;  ///< s, stamped by the recorder

    bool showTireSmoke = false;
    std::vector<bool> skidId;
    bool onDirt = false;
    float vehicleSpeed = 0.f;  ///< km/h

    Vec3 mPosition = math::kZero;
    Quat mRotation = math::kNoRotation;
    Vec3 mVelocity = math::kZero;
    Vec3 mAngularVelocity = math::kZero;
    float mVehicleTime = 0.f;
    float mRpm = 0.f;
    float mLimiter = 0.f;
    float mFeedbackRpm = 0.f;
    int mCurGear = 0;
    int mNextGear = 0;
    float mPauseTime = 0.f;
    std::optional<InputState> mInput;
    PerWheel<bool> mActive;
    PerWheel<float> mLastCompressLength;
    PerWheel<float> mPitch;
    PerWheel<float> mRealSpeed;

    /// One set for each dented mesh. Snapshots between two knocks share the same sets.
    std::shared_ptr<const std::vector<std::vector<Vec3>>> meshVertices;
    float paintAccumulatedDamage = 0.f;
    float windowAccumulatedDamage = 0.f;
    bool windowIsBroken = false;
    bool frontBumperDetached = false;
    bool rearBumperDetached = false;
    bool smokeActive = false;
    Quat frontBumperRotation = math::kNoRotation;
    Quat rearBumperRotation = math::kNoRotation;
    Vec3 frontBumperPosition = math::kZero;
    Vec3 rearBumperPosition = math::kZero;
    bool frontBumperIsBent = false;
    bool rearBumperIsBent = false;

    /// An undamaged car at rest at the origin. The effects' fields and the bumpers' poses stay as they are.
    void reset();
};

}  // namespace Durvane
