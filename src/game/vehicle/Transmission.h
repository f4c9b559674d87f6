#pragma once

#include <optional>
#include <vector>

#include "game/vehicle/TelemetryDrawer.h"

namespace Durvane {

class SettingsArchive;
class Vehicle;
struct VehicleState;

/// Gearbox and clutch. Gear -1 is reverse, 0 neutral, and 1 up to `mMaxGear` forward.
class Transmission : public TelemetryDrawer {
public:
    static constexpr int kReverse = -1;
    static constexpr int kNeutral = 0;
    /// What a manual shifter calls reverse.
    static constexpr int kShifterReverse = 7;

    std::vector<float> mGearRatios;  ///< the forward gears, then reverse
    float mFinalGearRatio = 3.f;
    bool mAutoChange = true;
    bool mAutoReverse = true;  ///< the brake pedal selects reverse at a standstill, and then drives
    bool mRevMatching = true;
    float mChangeTime = 100.f;        ///< ms
    float mGearUpRatio = 90.f;        ///< % of this gear's top speed
    float mGearDownRatio = 80.f;      ///< % of the next lower gear's top speed
    float mGearUpVelocityBias = 1.f;  ///< shifts go by wheel speed at 0, by the car's speed at 1
    float mGearDownVelocityBias = 1.f;
    bool mAutoClutch = true;
    float mClutchTime = 100.f;      ///< ms
    float mClutchScale = 100.f;     ///< % of the wheels' reaction that the engine feels
    bool mClutchAssist = false;     ///< slips the clutch when moving off
    float mClutchScaleMin = 25.f;   ///< %
    float mClutchScaleMax = 100.f;  ///< %

    Vehicle* mVehicle = nullptr;
    std::vector<float> mMaxSpeeds;  ///< km/h for each ratio; negative for reverse
    int mCurGear = kNeutral;
    int mNextGear = kNeutral;
    int mMaxGear = 0;
    int mThrottleState = 0;    ///< the driver asks to go forward (1) or back (-1)
    float mPauseTime = 0.f;    ///< s left of a shift
    float mUpSpeed = 0.f;      ///< km/h
    float mDownSpeed = 0.f;    ///< km/h
    float mClutchState = 1.f;  ///< 0 open, 1 engaged

    void init(Vehicle& vehicle);
    /// Call after changing the ratios, the wheel radius or the rev limit. The argument serves until `init`.
    void refreshParameters(Vehicle* vehicle = nullptr);
    void myFixedUpdate(float dt);

    /// `skipN` jumps over neutral between first and reverse.
    void gearUp(bool skipN);
    void gearDown(bool skipN);
    /// Engages a gear without a shift pause; with `force` at once and whatever the clutch does.
    void setCurrentGear(int gear, bool force);
    void gearChanged(int previous, int next);

    /// Negative for reverse; 0 for neutral and for a gear that is not there.
    float getGearRatio(int gear) const {
        if (gear == kNeutral || mGearRatios.empty() || gear > std::ssize(mGearRatios)) return 0.f;
        return gear < kNeutral ? -mGearRatios.back() : mGearRatios[gear - 1];
    }
    float getTransmissionRatio() const { return mFinalGearRatio * getGearRatio(mCurGear); }
    bool isChanging() const { return mPauseTime > 0.f; }

    void setGearCount(int count);
    /// By place in the table, not by gear.
    void setGearRatio(int index, float ratio) { mGearRatios.at(index) = ratio; }

    const std::vector<float>& getMaxSpeeds() const { return mMaxSpeeds; }
    bool isAutoChange() const { return mAutoChange; }
    bool isAutoReverse() const { return mAutoReverse; }
    bool isAutoClutch() const { return mAutoClutch; }
    int getCurGear() const { return mCurGear; }
    int getMaxGear() const { return mMaxGear; }
    int getThrottleState() const { return mThrottleState; }
    void setThrottleState(int value) { mThrottleState = value; }
    float getFinalGearRatio() const { return mFinalGearRatio; }
    void setFinalGearRatio(float value) { mFinalGearRatio = value; }
    float getChangeTime() const { return mChangeTime; }
    void setChangeTime(float value) { mChangeTime = value; }
    float getClutchTime() const { return mClutchTime; }
    void setClutchTime(float value) { mClutchTime = value; }
    float getClutchScale() const { return mClutchScale; }
    void setClutchScale(float value) { mClutchScale = value; }
    float getClutchState() const { return mClutchState; }
    void setClutchState(float value) { mClutchState = value; }
    void setPauseTime(float value) { mPauseTime = value; }

    void saveState(VehicleState& state) const;
    void loadState(const VehicleState& state);
    void describe(SettingsArchive& archive);
    void initTelemetryWindow() override;
    void drawTelemetry() override;

private:
    bool isClutchInTheWay() const { return !mAutoClutch && mClutchState >= 1.f; }
    float topSpeed(int gear) const;
    /// The engine speed at which `mNextGear` fits the driven wheels, if there are any.
    std::optional<float> matchingRpm() const;
    void startShift(bool matchRevs);
    void updateClutchState(float dt);
    void updateShiftSpeeds();
    void shiftAutomatically();
};

}  // namespace Durvane
