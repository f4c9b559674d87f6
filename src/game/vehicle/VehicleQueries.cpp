/*
 * Answers questions from the present state of the body, axles and wheels; nothing is cached or
 * changed, so a result is as fresh as the last step that wrote those values. Axle queries share
 * one search for the largest magnitude, which can be limited to driven axles, and the steering
 * queries rest on the first axle that steers.
 */
#include <algorithm>

#include "engine/math/Rotation.h"
#include "game/vehicle/Vehicle.h"

namespace Durvane {
namespace {

bool Counts(const Axle& axle, bool onlyPowered) {
    return !onlyPowered || axle.mTorqueShare > 0.f;
}

/// The value of the largest magnitude, with its sign; 0 when no axle counts.
template <class Measure>
float Largest(const std::vector<Axle>& axles, bool onlyPowered, Measure measure) {
    float largest = 0.f;
    for (const Axle& axle : axles) {
        const float value = Counts(axle, onlyPowered) ? std::invoke(measure, axle) : 0.f;
        // Speeds of 12 and -30 give -30. On equal magnitudes the earlier axle wins, so -10 in
        // front and 10 behind give -10.
        if (std::abs(value) > std::abs(largest)) largest = value;
    }
    return largest;
}

bool OnAnyWheel(const std::vector<Axle>& axles, bool Wheel::* flag) {
    return std::ranges::any_of(axles,
                               [&](const Axle& axle) { return axle.mWheelLeft.*flag || axle.mWheelRight.*flag; });
}

}  // namespace

Vec3 Vehicle::getVelocity() const {
    // The speed helpers in the header build on this, so before the body exists they see a standing
    // car.
    if (!mBody) return math::kZero;
    if (!mDetectGround) return mBody->Velocity();
    Vec3 sum = math::kZero;
    // With ground detection the answer is the mean over both wheels of each axle instead of the
    // body's own velocity.
    for (const Axle& axle : mAxleList) sum += axle.mWheelLeft.mGroundVelocity + axle.mWheelRight.mGroundVelocity;
    return sum / static_cast<float>(getWheelCount());
}

float Vehicle::getMaxWheelKMHSpeed(bool onlyPowered, bool absValue) const {
    const float speed = Largest(mAxleList, onlyPowered, &Axle::getKMHSpeed);
    return absValue ? std::abs(speed) : speed;
}

float Vehicle::getMinWheelKMHSpeed(bool onlyPowered) const {
    // Stays at the largest float, not 0, when no axle counts; callers must expect that.
    float slowest = std::numeric_limits<float>::max();
    for (const Axle& axle : mAxleList) {
        if (!Counts(axle, onlyPowered)) continue;
        slowest =
            std::min({slowest, std::abs(axle.mWheelLeft.getKMHSpeed()), std::abs(axle.mWheelRight.getKMHSpeed())});
    }
    return slowest;
}

float Vehicle::getMaxWheelRPMToKMH() const {
    return Largest(mAxleList, true, &Axle::getWheelRPMToKMH);
}

float Vehicle::getWheelSpeedLimitKMH() const {
    return Largest(mAxleList, true, [](const Axle& axle) {
        // A wheel that rolls 2 m per turn has a factor of 0.12, so 1000 rpm gives 120 km/h.
        return axle.getMaxRpm() * std::max(axle.mWheelLeft.mWheelRPMToKMH, axle.mWheelRight.mWheelRPMToKMH);
    });
}

float Vehicle::getFeedbackWheelRPM() const {
    return Largest(mAxleList, true, &Axle::getRPM) * mTransmission.getTransmissionRatio();
}

float Vehicle::getMaxSteeringAngle() const {
    // Negative angles are raised to 0 first; otherwise a rear axle at -35 would beat a front one
    // at 30 by magnitude.
    return Largest(mAxleList, false, [](const Axle& axle) { return std::max(axle.mMaxSteerAngle, 0.f); });
}

const Axle* Vehicle::steeringAxle() const {
    // The pointer leads into mAxleList and holds only while the list isn't resized. Without a
    // steering axle it is null, which the callers turn into an angle of 0.
    const auto found = std::ranges::find_if(mAxleList, &Axle::hasSteering);
    return found != mAxleList.end() ? &*found : nullptr;
}

float Vehicle::getCurrentSteering() const {
    const Axle* axle = steeringAxle();
    return axle ? axle->getCurrentSteering() : 0.f;
}

float Vehicle::getNormalizedSteering() const {
    const Axle* axle = steeringAxle();
    return axle ? axle->getNormalizedSteering() : 0.f;
}

float Vehicle::getSteerDeltaAngle(bool front) const {
    if (getAxleCount() < 2 || !mBody) return 0.f;
    const Vec3 pointing = math::AngleAxis(front ? getCurrentSteering() : 0.f, math::kUp) * getForwardDir();
    // Taken at the axle rather than the centre of mass, so the car's turning counts and a swinging
    // tail shows up at the rear.
    const Vec3 going = math::Normalize(mBody->VelocityAt(mAxleList[front ? 0 : 1].getGlobalCenter()));
    const float angle =
        math::SignedAngle(math::Normalize(math::Flatten(going)), math::Normalize(math::Flatten(pointing)), math::kUp);
    // Rolling straight back is about 180 degrees off and would read as a full slide, which is why
    // updateESP leaves out negative forward speeds.
    return math::Clamp(angle, -90.f, 90.f);
}

float Vehicle::getAxleDistance(int first, int second) const {
    // One test covers both indices; a bad one yields 0, the same as asking for an axle's distance
    // to itself.
    if (std::min(first, second) < 0 || std::max(first, second) >= getAxleCount()) return 0.f;
    return std::abs(mAxleList[first].getLocalCenter().z - mAxleList[second].getLocalCenter().z);
}

float Vehicle::getTotalWheelLoad() const {
    float load = 0.f;
    for (const Axle& axle : mAxleList) load += axle.mWheelLeft.mCurrentLoad + axle.mWheelRight.mCurrentLoad;
    return load;
}

bool Vehicle::getABSActive() const {
    return OnAnyWheel(mAxleList, &Wheel::mABSActive);
}

bool Vehicle::getASRActive() const {
    return OnAnyWheel(mAxleList, &Wheel::mASRActive);
}

}  // namespace Durvane
