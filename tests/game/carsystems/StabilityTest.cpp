/*
 * Drives a car on a flat pad to check the stabilizer and the two-wheel stunt. The fixture builds
 * both car and driver, and each test first switches off the stabilizer function that would disturb
 * it.
 */
#include "content/cars/CarSetup.h"
#include "game/carsystems/stability/CarStabilizer.h"
#include "game/carsystems/stability/TwoWheelMode.h"
#include "support/EngineTest.h"
#include "support/TestDriver.h"

namespace {

class Stability : public EngineTest {
protected:
    // Members are initialised in this order, and the later ones need it: the stabilizer and the
    // driver both use car.
    Object& pad = TestDriver::BuildPad();
    Durvane::Vehicle& car = FitCarSetup(TestDriver::BuildChassis(), "starter");
    CarStabilizer& stabilizer = car.GetObject().Add<CarStabilizer>();
    TestDriver driver{*this, car};
};

TEST_F(Stability, AStoppedDriverIsNeitherPoweredNorSteered) {
    stabilizer.restoreTorqueScale = false;
    driver.Hold({.throttle = true, .steer = 1}, 1.5f);
    car.mStandardInput.setEnabled(false);
    const float steerBefore = car.getAxle(0)->getSteeringInput();
    RunFor(2);
    EXPECT_EQ(car.mEngine.getThrottle(), 0.f) << "the held pedal of a countdown must not drive";
    // The steering may return towards the middle but not turn further than when the input was
    // disabled.
    EXPECT_LE(std::abs(car.getAxle(0)->getSteeringInput()), std::abs(steerBefore) + 0.01f);
}

TEST_F(Stability, TheStabilizerKeepsTorqueUpgradesWhenToldTo) {
    stabilizer.restoreTorqueScale = false;
    car.mEngine.mTorqueScale = 1.4f;
    driver.Hold({.throttle = true}, 1);
    EXPECT_NEAR(car.mBaseTorqueScale, 1.4f, 1e-4f);
}

TEST_F(Stability, TwoWheelsNeedSpeedAndEndOnTheBrake) {
    auto& stunt = car.GetObject().Add<TwoWheelMode>();
    // The guard against flipping could work against the intended tilt.
    stabilizer.antiFlipGuard = false;
    Step();
    stunt.TiltRight();
    EXPECT_FALSE(stunt.IsOnTwoWheels()) << "at rest";
    driver.Hold({.throttle = true}, 4);
    stunt.TiltLeft();
    EXPECT_EQ(stunt.CurrentTilt(), TwoWheelMode::TiltDirection::Left);
    // A short touch of the brake is enough to end the stunt; the car need not come to rest.
    driver.Hold({.brake = true}, 0.2f);
    EXPECT_FALSE(stunt.IsOnTwoWheels());
}

}  // namespace
