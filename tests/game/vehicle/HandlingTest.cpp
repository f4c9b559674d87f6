/*
 * Puts a whole car through manoeuvres on a flat pad and checks the figures that a scripted driver
 * measures. One group holds the starter car to ranges for acceleration, braking, stability and
 * drifting. The other throws random inputs and teleports at cars with different tyres and wheel
 * casts, and records a trace that must repeat exactly and stay finite.
 */
#include "content/cars/CarSetup.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "game/vehicle/tires/Tire.h"
#include "support/EngineTest.h"
#include "support/TestDriver.h"

namespace {

using Durvane::Vehicle;
using testing::AllOf;
using testing::Gt;
using testing::Lt;

class Handling : public EngineTest {
protected:
    // The members are initialized in this order: the pad, then the car on it, then the driver,
    // which takes a reference to the car.
    Object& pad = TestDriver::BuildPad();
    Vehicle& car = FitCarSetup(TestDriver::BuildChassis(), "starter");
    TestDriver driver{*this, car};
};

TEST_F(Handling, TheStarterCarGoesStopsAndParks) {
    EXPECT_THAT(driver.AccelerateTo(100), AllOf(Gt(5), Lt(9)));
    EXPECT_LT(driver.BrakeFrom(100), 45);
    EXPECT_LT(driver.ParkOnSlope(pad, 0.1f), 0.05f);

    // The slope test has moved things about, so the car is put back before its resting height is
    // read.
    driver.Restart();
    EXPECT_NEAR(car.getPosition().y, 0.f, 0.005f) << "it rests at the height it was built at";
    driver.Hold({.brake = true}, 3);
    EXPECT_LT(car.getKMHSpeed(), -20) << "the brake drives backwards from a standstill";
    driver.Hold({.throttle = true}, 4);
    EXPECT_GT(car.getKMHSpeed(), 20);
}

TEST_F(Handling, TheStarterCarIsSteadyAtSpeed) {
    const auto top = driver.RunFlatOut();
    EXPECT_GT(top.speed, 190);
    EXPECT_LT(top.wander, 1);

    const auto change = driver.ChangeLane(120);
    EXPECT_NEAR(change.offset, 3.5f, 1.2f);
    EXPECT_LT(change.worstAngle, 8);
}

TEST_F(Handling, TheStarterCarHoldsADriftAndStraightensOut) {
    for (const float entrySpeed : {60.f, 120.f}) {
        const auto drift = driver.HoldDrift(12, entrySpeed);
        EXPECT_GE(drift.seconds, 10) << entrySpeed;
        EXPECT_GT(drift.endSpeed, 45) << entrySpeed;
        EXPECT_TRUE(drift.straightened) << entrySpeed;
    }
}

TEST_F(Handling, SweptWheelsDriveLikeRays) {
    // This is measured before the loop, because the cast type is changed there and not set back.
    const float byRays = driver.AccelerateTo(100);
    for (const auto cast : {Vehicle::SPHERE, Vehicle::CONVEX}) {
        car.setCastType(cast);
        // The cast type changes on a car that is already built, so the wheels are told to look
        // again for the transforms they need.
        car.forEachWheel([](Durvane::Wheel& wheel) { wheel.checkMissingTransforms(); });
        EXPECT_NEAR(driver.AccelerateTo(100), byRays, 0.2f);
        EXPECT_NEAR(car.getPosition().y, 0.f, 0.03f);
        EXPECT_NEAR(car.getPosition().x, 0.f, 1.f);
    }
}

/// Random keys on a fresh engine, with teleports to any attitude high above the ground.
class Abuse : public EngineTest {
protected:
    std::vector<float> Run(const std::string& tire, Vehicle::CastType cast, float seconds) {
        // A fresh engine makes two runs within one test start alike. With the generator's fixed
        // seed below, their inputs are the same too.
        Restart();
        TestDriver::BuildPad();
        Vehicle& car = BuildCar(tire, cast);
        TestDriver driver(*this, car);
        Random random(5);
        std::vector<float> trace;
        for (float time = 0; time < seconds; time += 0.5f) {
            if (random.Chance(0.03f)) car.reset({0, random.Range(0.f, 8.f), 0}, random.Rotation());
            if (random.Chance(0.08f)) car.reset({0, random.Range(-0.1f, 2.f), 0}, math::kNoRotation);
            // Values in braces are evaluated from left to right, so the four draws come in a fixed
            // order.
            driver.Hold({random.Chance(0.7f), random.Chance(0.2f), random.Range(-1, 2), random.Chance(0.15f)}, 0.5f);

            const Vec3 position = car.mBody->Position();
            trace.insert(trace.end(), {position.x, position.y, position.z, car.getVelocitySize(), car.mEngine.mRpm});
            car.forEachWheel([&](const Durvane::Wheel& wheel) {
                trace.insert(trace.end(),
                             {wheel.mRealSpeed, wheel.mSlipRatio, wheel.mSlipAngle, wheel.mLatFrictionForce});
            });
        }
        return trace;
    }

private:
    static Vehicle& BuildCar(const std::string& tire, Vehicle::CastType cast) {
        const BuildScope scope;
        Vehicle& car = FitCarSetup(TestDriver::BuildChassis(), "starter");
        car.mCastType = cast;
        for (Durvane::Axle& axle : car.mAxleList) {
            axle.mWheelOptions.mTireModel = Durvane::Tire::find("Tires/" + tire + "Basic");
            // At full scale the tyre's moments act on the car, so a value that is not finite there
            // would spread into the trace.
            axle.mWheelOptions.mSelfAlignScale = axle.mWheelOptions.mOverturnScale = 1.f;
        }
        return car;
    }
};

TEST_F(Abuse, TheSameInputsGiveTheSameBits) {
    // The floats are compared without tolerance. A NaN would fail as well, since it does not equal
    // itself.
    EXPECT_EQ(Run("Tire96", Vehicle::RAY, 60), Run("Tire96", Vehicle::RAY, 60));
}

class LongAbuse : public Abuse, public testing::WithParamInterface<std::tuple<std::string, Vehicle::CastType>> {};

TEST_P(LongAbuse, TenMinutesStayFinite) {
    // Ten minutes in half-second holds give 1200 samples for a combination, and three tyre models
    // times three casts make nine runs.
    const auto trace = Run(std::get<0>(GetParam()), std::get<1>(GetParam()), 600);
    EXPECT_TRUE(std::ranges::all_of(trace, [](float value) { return std::isfinite(value); }));
}

INSTANTIATE_TEST_SUITE_P(EveryTyreAndCast, LongAbuse,
                         testing::Combine(testing::Values("Tire96", "TireMF61", "TireSimple"),
                                          testing::Values(Vehicle::RAY, Vehicle::SPHERE, Vehicle::CONVEX)));

}  // namespace
