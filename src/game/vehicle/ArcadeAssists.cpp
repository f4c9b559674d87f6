/*
 * Adjusts a vehicle at each fixed step through torque on its body, forces on its wheels, and the
 * grip and torque shares of its axles. The grip and torque assists scale a stored base instead of
 * the current values, so their effect does not build up from step to step. Cruise control takes
 * another path: it subscribes to the vehicle's PostInputUpdate and sets throttle and brakes from
 * there. The code takes axle 0 as the front and axle 1 as the rear, so hasCar has to hold before
 * an assist runs.
 */
#include "game/vehicle/ArcadeAssists.h"

#include "engine/scene/Time.h"
#include "game/vehicle/SettingsArchive.h"
#include "game/vehicle/Vehicle.h"

namespace Durvane {
namespace {

using Utility::kPercent;

constexpr float kUnderSteerTorque = -5.f;    ///< Nm for each degree of steering and unit of power
constexpr float kOverSteerTorque = -20.f;    ///< Nm for each rad/s of yaw and unit of power
constexpr float kDriftAssistMinSpeed = 1.f;  ///< m/s

// One wheel in the air is enough to switch off the recovery torque of that axle.
bool IsGrounded(const Axle& axle) {
    return axle.mWheelLeft.mHasContact && axle.mWheelRight.mHasContact;
}

/// Pulls the body down on the side that has lifted.
void ResistRoll(Axle& axle, float power) {
    const float difference = axle.mWheelLeft.mCompressRatio - axle.mWheelRight.mCompressRatio;
    if (difference == 0.f) return;
    const Wheel& loaded = difference > 0.f ? axle.mWheelLeft : axle.mWheelRight;
    Wheel& lifted = difference > 0.f ? axle.mWheelRight : axle.mWheelLeft;
    // The force is a share of what the loaded spring would give over its whole travel. With a
    // travel of 0.3 m, a spring value of 50, ratios of 0.7 and 0.3 and a power of 20 %, it is
    // 15000 * 0.4 * 0.2 = 1200 downwards.
    const float fullSpringForce = loaded.getSuspensionTotalLength() * 1000.f * loaded.mSuspensionSpring;
    lifted.applyVerticalForce(-fullSpringForce * std::abs(difference) * power * kPercent);
}

}  // namespace

int ArcadeAssists::Priority() const {
    return Durvane::Vehicle::kPriority + 1;
}

void ArcadeAssists::OnCreate() {
    if (!Vehicle) Vehicle = Get<Durvane::Vehicle>();
}

void ArcadeAssists::OnStart() {
    // Looks for the vehicle again in case OnCreate found none; one that is already set stays.
    OnCreate();
    setCruiseControl(EnableCruiseControl, CruiseSpeed);
}

bool ArcadeAssists::hasCar() const {
    return Vehicle && Vehicle->getAxleCount() >= 2;
}

/// Later than every start hook, so that upgrades applied in one are part of the base.
void ArcadeAssists::rememberStartValues() {
    // Friction is stored in pairs, so the lateral value of axle 1 is at index 3. Readers look it
    // up by mIndex, which must therefore match the position in mAxleList.
    for (const Axle& axle : Vehicle->mAxleList) {
        mFrictionCoeffs.push_back(axle.mWheelOptions.mLongitudinalFriction);
        mFrictionCoeffs.push_back(axle.mWheelOptions.mLateralFriction);
        mTorqueShares.push_back(axle.mTorqueShare);
    }
}

void ArcadeAssists::OnFixedUpdate() {
    if (!hasCar()) return;
    // An empty list marks the first step. hasCar has ensured two axles, so the list is filled once
    // and the base then stays as it is.
    if (mTorqueShares.empty()) rememberStartValues();
    if (EnableRecoverAssists) updateRecoverAssists();
    if (EnableAntiRollBars) updateAntiRollBars();
    if (EnableTractionAssist) updateTractionAssist();
    if (EnableDriftAssist) updateDriftAssist();
    if (EnableTorqueSplitter) updateTorqueSplitter();
}

// An angle of 45 degrees to either side gives 0.5.
float ArcadeAssists::slide() const {
    return std::abs(Vehicle->getSteerDeltaAngle(false)) / 90.f;
}

void ArcadeAssists::updateRecoverAssists() {
    const float speed = Vehicle->getKMHSpeed();
    if (speed < MinRecoverAssistSpeed) return;
    // Without a real range to fade over, the strength is 1 as soon as the minimum is reached. With
    // the default 5 and 50 km/h, 27.5 km/h gives half strength.
    const bool fadesIn = FullRecoverAssistSpeed > std::max(MinRecoverAssistSpeed, 0.f);
    const float strength = fadesIn ? math::InverseLerp(MinRecoverAssistSpeed, FullRecoverAssistSpeed, speed) : 1.f;

    float torque = 0.f;
    if (const Axle& front = Vehicle->mAxleList[0]; IsGrounded(front)) {
        const Vec3 steered = front.mWheelLeft.getGlobalForward() + front.mWheelRight.getGlobalForward();
        // The angle runs from the steered direction to the car's nose, and the negative constant
        // reverses it, so the torque turns the nose towards where the wheels point.
        const float angle = math::SignedAngle(steered, Vehicle->getForwardDir(), math::kUp);
        torque += kUnderSteerTorque * angle * UnderSteerRecoverPower;
    }
    if (IsGrounded(Vehicle->mAxleList[1])) {
        // Works against the present yaw and grows with the slide, so a car that turns without
        // sliding is not held back.
        torque += kOverSteerTorque * slide() * OverSteerRecoverPower * Vehicle->mBody->AngularVelocity().y;
    }
    Vehicle->mBody->AddLocalTorque(math::kUp * (torque * strength));
}

void ArcadeAssists::updateAntiRollBars() {
    ResistRoll(Vehicle->mAxleList[0], FrontAntiRollPower);
    ResistRoll(Vehicle->mAxleList[1], RearAntiRollPower);
}

void ArcadeAssists::updateTractionAssist() {
    // The ratios decide here, not EnableDriftAssist. With ratios set on both sides neither assist
    // scales the grip; with none on either side both write the plain base.
    if (hasDriftRatio()) return;
    const float speed = std::abs(Vehicle->getKMHSpeed());
    // The comparison keeps the boost from going negative at higher speeds, and avoids a division
    // by zero when the maximum is 0. At 5 of 15 km/h the slowness is 2/3, so a ratio of 30 % gives
    // a boost of 1.2.
    const float slowness = speed < TractionAssistMaxSpeed ? 1.f - speed / TractionAssistMaxSpeed : 0.f;
    const float boost = 1.f + slowness * TractionAssistRatio * kPercent;
    for (Axle& axle : Vehicle->mAxleList) {
        axle.mWheelOptions.mLongitudinalFriction = boost * mFrictionCoeffs.at(2 * axle.mIndex);
        axle.mWheelOptions.mLateralFriction = boost * mFrictionCoeffs.at(2 * axle.mIndex + 1);
        axle.applyWheelOptions();
    }
}

void ArcadeAssists::updateDriftAssist() {
    if (TractionAssistRatio != 0.f) return;
    std::vector<Axle>& axles = Vehicle->mAxleList;
    // Starts again from the stored grip, as the factors below multiply in place and would
    // otherwise compound.
    for (Axle& axle : axles) axle.mWheelOptions.mLateralFriction = mFrictionCoeffs.at(2 * axle.mIndex + 1);
    if (Vehicle->getForwardSpeed() < kDriftAssistMinSpeed) return;

    const float share = slide() * kPercent;
    axles[0].mWheelOptions.mLateralFriction *= 1.f + share * DriftAssistFrontRatio;
    axles[1].mWheelOptions.mLateralFriction *= 1.f + share * DriftAssistRearRatio;
    for (Axle& axle : axles) axle.applyWheelOptions();
}

void ArcadeAssists::updateTorqueSplitter() {
    if (TorqueSplitterRatio == 0.f) return;
    std::vector<Axle>& axles = Vehicle->mAxleList;
    const std::array rpm{std::abs(axles[0].getRPM()), std::abs(axles[1].getRPM())};
    std::array target{mTorqueShares[0], mTorqueShares[1]};
    if (rpm[0] != rpm[1]) {
        const int fast = rpm[0] > rpm[1] ? 0 : 1;
        // The loss grows with the gap in wheel speed. With shares of 0.5, a ratio of 50 % and 400
        // against 300 rpm, the faster axle drops by 12.5 % to 0.4375 and the other gets 0.5625.
        // The divisor is above zero, because the two absolute speeds differ and this is the
        // larger.
        target[fast] *= 1.f - TorqueSplitterRatio * kPercent * (1.f - rpm[1 - fast] / rpm[fast]);
        target[1 - fast] = 1.f - target[fast];
    }
    // Moves part of the way at each step, so the split does not jump. A step of 0.02 s with 100 ms
    // gives a blend of 0.2.
    const float blend = Time::kFixedDelta / (TorqueSplitterResponseTime * Utility::kMillisecond);
    for (int index : {0, 1}) axles[index].mTorqueShare = math::Lerp(axles[index].mTorqueShare, target[index], blend);
}

void ArcadeAssists::setCruiseControl(bool active, float kmhSpeed) {
    // The settings are kept even without a car, and OnStart passes them in again.
    CruiseSpeed = kmhSpeed;
    EnableCruiseControl = active;
    if (!hasCar()) return;
    // Removing first keeps a repeated call from subscribing twice.
    Vehicle->PostInputUpdate.Remove(*this);
    if (active) Vehicle->PostInputUpdate.Add(*this, &ArcadeAssists::updateCruiseControl);
}

void ArcadeAssists::updateCruiseControl() {
    if (!EnableCruiseControl || Vehicle->isSleeping() || Vehicle->mTransmission.mCurGear < 1) return;
    const float error = CruiseSpeed - Vehicle->getKMHSpeed();
    const float push = math::Clamp(CruiseControlPID.getOutput(error, Time::kFixedDelta), -1.f, 1.f);

    const StandardInput& driver = Vehicle->mStandardInput;
    // Touching either pedal hands both back to the driver. Otherwise the sign of the push picks
    // the pedal: 0.4 is throttle alone, -0.3 is 0.3 of brake alone.
    const bool offPedals = driver.mEngineInput == 0.f && driver.mBrakeInput == 0.f;
    Vehicle->mEngine.setThrottle(offPedals ? std::max(push, 0.f) : driver.mEngineInput);
    Vehicle->setBraking(offPedals ? std::max(-push, 0.f) : driver.mBrakeInput, false);
}

void ArcadeAssists::setInstantSpeed(float kmhSpeed, int gear) {
    if (!hasCar()) return;
    // Replaces the whole velocity, so sideways and vertical motion are lost too.
    Vehicle->mBody->SetVelocity(Vehicle->getForwardDir() * (kmhSpeed * Utility::kmh2ms));
    // The gear has to change before the engine speed is set, since the ratio read below belongs to
    // the current gear.
    Vehicle->mTransmission.setCurrentGear(gear, true);
    const float rpmToKmh = Vehicle->getMaxWheelRPMToKMH();
    // Speed over rpmToKmh is the wheel speed, and the ratio carries it to the engine: 60 km/h at
    // 0.12 km/h per rpm is 500 rpm, or 5000 at a ratio of 10.
    if (rpmToKmh > 0.f) Vehicle->mEngine.setRpm(kmhSpeed / rpmToKmh * Vehicle->mTransmission.getTransmissionRatio());
}

void ArcadeAssists::describe(SettingsArchive& archive) {
    archive.field("EnableRecoverAssists", EnableRecoverAssists);
    archive.field("UnderSteerRecoverPower", UnderSteerRecoverPower);
    archive.field("OverSteerRecoverPower", OverSteerRecoverPower);
    archive.field("MinRecoverAssistSpeed", MinRecoverAssistSpeed);
    archive.field("FullRecoverAssistSpeed", FullRecoverAssistSpeed);
    archive.field("EnableAntiRollBars", EnableAntiRollBars);
    archive.field("FrontAntiRollPower", FrontAntiRollPower);
    archive.field("RearAntiRollPower", RearAntiRollPower);
    archive.field("EnableTractionAssist", EnableTractionAssist);
    archive.field("TractionAssistRatio", TractionAssistRatio);
    archive.field("TractionAssistMaxSpeed", TractionAssistMaxSpeed);
    archive.field("EnableDriftAssist", EnableDriftAssist);
    archive.field("DriftAssistFrontRatio", DriftAssistFrontRatio);
    archive.field("DriftAssistRearRatio", DriftAssistRearRatio);
    archive.field("EnableTorqueSplitter", EnableTorqueSplitter);
    archive.field("TorqueSplitterRatio", TorqueSplitterRatio);
    archive.field("TorqueSplitterResponseTime", TorqueSplitterResponseTime);
    archive.field("EnableCruiseControl", EnableCruiseControl);
    archive.field("CruiseSpeed", CruiseSpeed);
}

}  // namespace Durvane
