/*
 * Every manoeuvre here comes down to Drive, which asks a callback for keys, passes them to the
 * car's standard input, steps the frames and counts simulated seconds. The speed, lane and drift
 * manoeuvres begin with Restart, directly or through AccelerateTo, so the car sets off from the
 * origin; ParkOnSlope does its own reset on tilted ground. Results are then read from the car's
 * position, speed and slide angle.
 */
#include "support/TestDriver.h"

#include "content/cars/CarSetup.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Colliders.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float kPadSize = 20'000.f;
constexpr float kKeyTime = 0.1f;  ///< s
constexpr float kLongest = 60.f;  ///< s
constexpr float kLeastDrift = 20.f;
constexpr float kMostDrift = 70.f;
constexpr float kAimedDrift = 40.f;
constexpr float kAnticipation = 0.3f;  ///< s by which the driver looks ahead
constexpr Keys kFullThrottle{.throttle = true};

// Inside the tolerance no key is held, which keeps the car from being flicked to and fro around
// the aim. With a tolerance of 5, an error of 3 gives 0 and an error of -12 gives -1, which is
// left.
int KeyFor(float error, float tolerance) {
    return std::abs(error) < tolerance ? 0 : static_cast<int>(math::Sign(error));
}

}  // namespace

Object& TestDriver::BuildPad() {
    Object& pad = scene::NewObject("Pad");
    pad.layer = Layer::Road;
    // The box is 2 high and centred 1 below the origin, so its top face lies at y = 0, where
    // Restart puts the car.
    pad.Add<BoxCollider>(Vec3(kPadSize, 2.f, kPadSize), math::kDown);
    return pad;
}

Object& TestDriver::BuildChassis(const Pose& pose, float wheelbase, float track) {
    Object& car = scene::NewObject("Car", pose);
    car.layer = Layer::Car;
    car.Add<BoxCollider>(Vec3(track + 0.2f, 1.f, wheelbase + 1.6f), Vec3(0.f, 0.8f, 0.f));
    // With the default sizes this is 0.75 to the right and 1.3 ahead; the other wheels mirror it
    // by sign. Centres sit one wheel radius up, so the wheels touch y = 0.
    const Vec3 corner(track / 2.f, kStandardWheelRadius, wheelbase / 2.f);
    car.AddChild("0LWheel", {corner * Vec3(-1, 1, 1)});
    car.AddChild("0RWheel", {corner});
    car.AddChild("1LWheel", {corner * Vec3(-1, 1, -1)});
    car.AddChild("1RWheel", {corner * Vec3(1, 1, -1)});
    return car;
}

float TestDriver::SlideAngle() const {
    return math::SignedAngle(math::Flatten(car.getVelocity()), math::Flatten(car.getForwardDir()), math::kUp);
}

float TestDriver::Speed() const {
    return car.getVelocitySize() * math::kMpsToKmh;
}

float TestDriver::Drive(const std::function<Keys()>& decide, const std::function<bool()>& done, float limit) {
    const double frame = frames.frameTime;
    double time = 0.;
    // Half a frame of slack absorbs rounding in the summed time: with frames of 0.02 s, a limit of
    // 1 s gives 50 steps even if the sum ends a hair below 1.
    for (double nextChoice = 0.; time + frame / 2. < limit && !done(); time += frame) {
        if (time + frame / 2. >= nextChoice) {
            const Keys keys = decide();
            car.mStandardInput.setInputs(keys.throttle, keys.brake, static_cast<float>(keys.steer), 0.f, 0,
                                         keys.handbrake);
            // Counted from the last due time and not from the current one, so choices average one
            // per 0.1 s whatever the frame length.
            nextChoice += kKeyTime;
        }
        frames.Step();
        if (onFrame) onFrame();
    }
    return static_cast<float>(time);
}

void TestDriver::Hold(const Keys& keys, float seconds) {
    Drive([&] { return keys; }, [] { return false; }, seconds);
}

void TestDriver::Restart() {
    car.mStandardInput.resetInputs();
    car.reset(math::kZero, math::kNoRotation);
    Hold({}, 1.f);
}

float TestDriver::AccelerateTo(float kmh) {
    Restart();
    // A car that never reaches the speed yields about 60 and no error, and the manoeuvres that
    // build on this go on from whatever speed it has.
    return Drive([] { return kFullThrottle; }, [&] { return Speed() >= kmh; }, kLongest);
}

float TestDriver::BrakeFrom(float kmh) {
    AccelerateTo(kmh);
    const Vec3 start = car.getPosition();
    Drive([] { return Keys{.brake = true}; }, [&] { return Speed() < 1.f; }, kLongest);
    return math::Distance(start, car.getPosition());
}

TestDriver::TopSpeed TestDriver::RunFlatOut() {
    Restart();
    Hold(kFullThrottle, kLongest);
    return {Speed(), std::abs(car.getPosition().x)};
}

TestDriver::LaneChange TestDriver::ChangeLane(float kmh) {
    constexpr float kLaneWidth = 3.5f;
    AccelerateTo(kmh);
    LaneChange result;
    const float start = car.getPosition().x;
    const auto steerToLane = [&] {
        // Looks 35 m along the heading, corrected by 0.2 s of yaw rate, so the key is let go
        // before the lane is reached. From the start line, a sideways heading of 0.1 already
        // predicts 3.5 m, which leaves no error.
        const float ahead =
            car.getPosition().x + (car.getForwardDir().x + 0.2f * car.mBody->AngularVelocity().y) * 35.f;
        result.worstAngle = std::max(result.worstAngle, std::abs(SlideAngle()));
        return Keys{.throttle = Speed() < kmh, .steer = KeyFor(start + kLaneWidth - ahead, 1.f)};
    };
    Drive(steerToLane, [] { return false; }, 5.f);
    result.offset = car.getPosition().x - start;
    return result;
}

TestDriver::Drift TestDriver::HoldDrift(float seconds, float entrySpeed) {
    AccelerateTo(entrySpeed);
    Drive([] { return Keys{.steer = 1, .handbrake = true}; }, [&] { return SlideAngle() > kLeastDrift; }, 1.5f);

    Drift drift;
    float stretch = 0.f;
    float lastAngle = SlideAngle();
    const auto balance = [&] {
        const float angle = SlideAngle();
        // Choices are 0.1 s apart, so the change since the last one gives the rate, carried 0.3 s
        // ahead. Going from 30 to 35 degrees predicts 50: the throttle stays on and the driver
        // steers left, against the slide.
        const float expected = angle + (angle - std::exchange(lastAngle, angle)) / kKeyTime * kAnticipation;
        stretch = angle >= kLeastDrift && angle <= kMostDrift ? stretch + kKeyTime : 0.f;
        drift.seconds = std::max(drift.seconds, stretch);
        drift.worstAngle = std::max(drift.worstAngle, angle);
        return Keys{.throttle = expected < kMostDrift, .steer = KeyFor(kAimedDrift - expected, 5.f)};
    };
    Drive(balance, [] { return false; }, seconds);
    drift.endSpeed = Speed();

    Hold({}, 2.f);
    // The least speed keeps a car that merely came to a stop from counting as straightened.
    drift.straightened = std::abs(SlideAngle()) < 3.f && car.getKMHSpeed() > 5.f;
    return drift;
}

float TestDriver::ParkOnSlope(Object& pad, float gradient) {
    // The gradient is rise over run, so 0.2 tilts the pad by about 11.3 degrees. The car gets the
    // same tilt, to start with its wheels flat on the surface.
    const Quat tilt = math::Euler(-std::atan(gradient) * math::kRadToDeg, 0.f, 0.f);
    pad.SetRotation(tilt);
    car.mStandardInput.resetInputs();
    car.reset(math::kZero, tilt);
    Hold({.handbrake = true}, 2.f);
    const Vec3 start = car.getPosition();
    Hold({.handbrake = true}, 10.f);
    pad.SetRotation(math::kNoRotation);
    return math::Distance(start, car.getPosition());
}
