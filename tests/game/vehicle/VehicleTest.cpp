/*
 * Checks the vehicle's parts one at a time: engine, gearbox, differentials, steering aids, sleep,
 * settings files and tyre models. Many tests set the internal fields by hand and call a single
 * update, so that the expected number follows from a few known values; others run the whole
 * simulation for some seconds. The tyre tests need no car: they compare forces with reference
 * figures, or an evaluation that reuses earlier work with a fresh one. `Plain` gives a car with
 * defaults, and `Starter` the set-up that players drive.
 */
#include <array>
#include <bit>

#include "content/cars/CarSetup.h"
#include "engine/core/JsonNode.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Colliders.h"
#include "engine/platform/Files.h"
#include "game/vehicle/ArcadeAssists.h"
#include "game/vehicle/VehicleState.h"
#include "game/vehicle/tires/MagicFormula.h"
#include "game/vehicle/tires/Tire96.h"
#include "game/vehicle/tires/TireMF61.h"
#include "game/vehicle/tires/TireSimple.h"
#include "support/EngineTest.h"
#include "support/TestDriver.h"

namespace {

using namespace Durvane;
using testing::ElementsAre;

class Vehicles : public EngineTest {
protected:
    /// A vehicle with every default, but for what `prepare` changes.
    static Vehicle& Plain(const std::function<void(Vehicle&)>& prepare = [](Vehicle&) {}) {
        // `prepare` runs while the scope is open, so its changes belong to the build and are not
        // made to a finished car.
        const BuildScope scope;
        Vehicle& car = TestDriver::BuildChassis().Add<Vehicle>();
        car.mAxleList.resize(2);
        car.mRaycastLayer = LayerMask::All();
        // With reading switched off, the inputs are those that a test sets.
        car.mStandardInput.mReadInputs = false;
        prepare(car);
        return car;
    }

    static Vehicle& Starter() { return FitCarSetup(TestDriver::BuildChassis(), "starter"); }

    Object& pad = TestDriver::BuildPad();
};

TEST_F(Vehicles, TheEngineIdlesRevsAndHitsItsLimiter) {
    // Automatic changes are off, so the gearbox does not shift while the engine is revved by hand.
    Vehicle& car = Plain([](Vehicle& car) { car.mTransmission.mAutoChange = false; });
    Engine& engine = car.mEngine;
    engine.myFixedUpdate(0.004f);
    EXPECT_FLOAT_EQ(engine.mRpm, 1000);
    EXPECT_NEAR(engine.mPeakTorqueRpm, 4000, 5);

    engine.mTorque = 75;
    engine.setThrottle(1);
    engine.myFixedUpdate(0.004f);
    EXPECT_NEAR(engine.mRpm, 1010.3f, 0.05f);

    // Full throttle is still set from above. From one rpm below 6500, two steps must end with the
    // limiter on and the engine back under the limit.
    engine.setRpm(6499);
    engine.myFixedUpdate(0.004f);
    engine.myFixedUpdate(0.004f);
    EXPECT_TRUE(engine.isLimiterOn());
    EXPECT_LT(engine.mRpm, 6500);
    EXPECT_EQ(engine.mTorque, 100);
}

TEST_F(Vehicles, GearRequestsAreMappedOrIgnored) {
    Transmission& gearbox = Starter().mTransmission;
    // A round starts in gear 1, changed at once, so a request that is ignored leaves 1 as the next
    // gear. That is the case for -2, while 7 is mapped to -1 and 9 to 0.
    for (const auto& [request, expected] : {std::pair{3, 3}, {7, -1}, {9, 0}, {-2, 1}}) {
        gearbox.setCurrentGear(1, true);
        gearbox.setCurrentGear(request, false);
        EXPECT_EQ(gearbox.mNextGear, expected) << request;
    }
    gearbox.setCurrentGear(5, true);
    // An unknown gear is refused even when the change is to be immediate, and there is no gear
    // above 5 to shift up to. Neither request may leave a change under way.
    gearbox.setCurrentGear(-2, true);
    gearbox.gearUp(false);
    EXPECT_EQ(gearbox.mCurGear, 5);
    EXPECT_FALSE(gearbox.isChanging());
}

TEST_F(Vehicles, DifferentialsSplitTorqueByGrip) {
    Vehicle& car = Plain();
    Axle& axle = car.mAxleList[1];
    // The engine torque is worked back through the axle's share and the gear ratio so that exactly
    // 400 arrives at the axle, more than the two wheels can take up.
    car.mEngine.mTorque = 400 / (axle.mTorqueShare * car.mTransmission.getTransmissionRatio());
    // No physics step has run, so the contact and the torque that the ground gives back are set by
    // hand.
    axle.mWheelLeft.mHasContact = axle.mWheelRight.mHasContact = true;
    axle.mWheelLeft.mFeedbackTorque = 300;
    axle.mWheelRight.mFeedbackTorque = 50;
    // The open differential holds both sides to the weaker wheel's 50, and the locked one lets the
    // left have its full 300. The limited-slip one goes 35 % of the way between: 50 + 0.35 * 250 =
    // 137.5.
    for (const auto& [type, left] :
         {std::pair{Axle::DF_OPEN, 50.f}, {Axle::DF_LOCKED, 300.f}, {Axle::DF_LSD, 137.5f}}) {
        axle.setDifferentialType(type);
        axle.calculateAxleTorque();
        EXPECT_NEAR(axle.mLeftTorque, left, 0.01f);
        EXPECT_NEAR(axle.mRightTorque, 50, 0.01f);
    }
}

TEST_F(Vehicles, TheOuterWheelSteersLess) {
    Vehicle& car = Plain([](Vehicle& car) { car.mAxleList[0].mMaxSteerAngle = 35; });
    // Steering of 1 is full lock to the right, so the right wheel is the inner one and takes the
    // whole 35 degrees.
    car.setSteering(1);
    car.updateSteeringVisuals();
    EXPECT_NEAR(car.mAxleList[0].mWheelLeft.mCurrentSteer, 26.5f, 0.05f);
    EXPECT_EQ(car.mAxleList[0].mWheelRight.mCurrentSteer, 35);
    // A hub's name is made of the axle's index, the side and `Hub`; here it is the right side of
    // the second axle.
    EXPECT_TRUE(car.GetObject().Find("1RHub"));
}

TEST_F(Vehicles, TheAssistSteersIntoASlideUnlessFullLockIsAsked) {
    Vehicle& car = Plain([](Vehicle& car) { car.mAxleList[0].mMaxSteerAngle = 35; });
    StandardInput& input = car.mStandardInput;
    input.setSteeringAssist(50);
    // The car faces along z but moves 15 degrees to the right of that, which is a slide.
    car.mBody->SetVelocity(math::Euler(0, 15, 0) * Vec3(0, 0, 20));
    input.myUpdate(1, true);
    // No input has been given, so this steering is the assist's own. It is positive, towards the
    // side the car is sliding to.
    EXPECT_NEAR(input.getSteerFinalInput(), 0.2f, 1e-4f);
    EXPECT_FLOAT_EQ(car.mEngine.getThrottle(), 0.15f);

    // Full lock the other way is a clear wish of the driver, so the assist must not take anything
    // off it.
    input.setInputs(0.5f, 0, -1, 0, 0, false);
    input.myUpdate(1, true);
    EXPECT_EQ(input.getSteerFinalInput(), -1);
    EXPECT_NEAR(car.mEngine.getThrottle(), 0.2475f, 1e-3f);
}

TEST_F(Vehicles, InputsAreCheckedAndAHeldShiftCountsOnce) {
    Vehicle& car = Starter();
    StandardInput& input = car.mStandardInput;
    input.mShifterType = StandardInput::SEQUENTIAL;
    car.mTransmission.mAutoChange = false;
    for (int step = 0; step < 20; ++step) {
        // Values that are not finite become 0, so infinity does not turn into a full clutch.
        // Finite ones are clamped: 7 to 1 and -9 to -1. The shift is held through all twenty steps
        // and still takes the gearbox from first to second once.
        input.setInputs(NAN, 7, -9, math::kInfinity, 1, false);
        Step();
    }
    EXPECT_THAT((std::array{input.mForward, input.mBackward, input.mHorizontal, input.mClutch}),
                ElementsAre(0, 1, -1, 0));
    EXPECT_EQ(car.mTransmission.mCurGear, 2);
}

TEST_F(Vehicles, TheTorqueScaleIsBaseTimesTurboTimesNitro) {
    Vehicle& car = Starter();
    car.mEngine.setTorqueScale(1.1f);
    car.setUseTurbo(true);
    car.nitroMultiplier = [] { return 2.f; };
    car.mEngine.setThrottle(1);
    // Fifty steps of 0.02 make one second of spooling up. The base of 1.1 must survive them: if an
    // update multiplied the scale left by the one before, the product would grow with the number
    // of steps.
    for (int step = 0; step < 50; ++step) car.updateTurboAndLimiter(0.02f);
    EXPECT_NEAR(car.getTurboSpool(), 0.78f, 0.005f);
    EXPECT_NEAR(car.mEngine.getTorqueScale(), 1.1f * (1 + 0.3f * 0.782f) * 2, 0.005f);
}

TEST_F(Vehicles, EspBrakesTheOuterFrontWheelInASlide) {
    Vehicle& car = Plain([](Vehicle& car) { car.mAxleList[0].mMaxSteerAngle = 35; });
    car.setOverSteerAssist(50);
    car.mBody->SetVelocity(math::Euler(0, 30, 0) * Vec3(0, 0, 20));
    // The car moves 30 degrees to the right of its nose, so the right side is the outer one.
    // Braking the front wheel there turns the nose back towards the way the car is going.
    car.updateESP();
    EXPECT_TRUE(car.isOverSteering());
    EXPECT_NEAR(car.mAxleList[0].mWheelRight.mBraking, 0.43f, 0.005f);
}

TEST_F(Vehicles, ASnapshotPutsTheCarBack) {
    Vehicle& car = Starter();
    TestDriver driver(*this, car);
    driver.AccelerateTo(90);
    VehicleState state;
    car.saveState(state);
    // `Restart` changes the wheel, so its speed is kept aside to compare with after loading.
    const float wheelSpeed = car.mAxleList[1].mWheelRight.mRealSpeed;

    driver.Restart();
    car.loadState(state);
    // No step runs between loading and these checks, so position, throttle and wheel speed can be
    // compared exactly.
    EXPECT_EQ(car.getPosition(), state.mPosition);
    EXPECT_NEAR(car.getKMHSpeed(), 90, 1);
    EXPECT_EQ(car.mTransmission.mCurGear, 2);
    EXPECT_EQ(car.mEngine.getThrottle(), 1);
    EXPECT_EQ(car.mAxleList[1].mWheelRight.mRealSpeed, wheelSpeed);
}

TEST_F(Vehicles, ASleepingCarWakesOnThrottleAndWhenNudged) {
    Vehicle& car = Starter();
    // Thresholds this high let the car fall asleep soon after it has settled.
    car.mSleepLinearThreshold = car.mSleepAngularThreshold = 5;
    std::vector<bool> changes;
    car.SleepStateChanged.Add([&](bool asleep) { changes.push_back(asleep); });
    RunFor(3);
    car.mStandardInput.setInputs(1, 0, 0, 0, 0, false);
    Step();
    // With the throttle still held the car would stay awake, and the last change to sleep would
    // not come.
    car.mStandardInput.resetInputs();
    RunFor(3);
    EXPECT_THAT(changes, ElementsAre(true, false, true));

    // The crate starts above the car and falls on it, which is the nudge. An awake car must also
    // have gravity acting on its body.
    Object& crate = scene::NewObject("Crate", {{0, 1.6f, 0}});
    crate.Add<BoxCollider>(Vec3(0.4f));
    crate.Add<RigidBody>();
    RunFor(3);
    EXPECT_FALSE(car.isSleeping());
    EXPECT_TRUE(car.mBody->useGravity);
}

TEST_F(Vehicles, OnlyACarWithTheHookReportsTheGround) {
    bool offroad = false;
    // Each call of `Starter` builds another car: this one has the hook and stays on the pad, the
    // next has none and is put on the sand.
    Starter().reportOffroad = [&](bool value) { offroad = value; };
    Starter().reset({50, 1, 0}, math::kNoRotation);
    Object& sand = scene::NewObject("Sand", {{50, 0, 0}});
    sand.layer = Layer::Ground;
    sand.Add<BoxCollider>(Vec3(10, 2, 10));
    RunFor(0.5);
    EXPECT_FALSE(offroad);
    // Now the pad itself counts as ground, under the car that has the hook. One step is enough for
    // the report.
    pad.layer = Layer::Ground;
    Step();
    EXPECT_TRUE(offroad);
}

TEST_F(Vehicles, AWheelSpinningAtAStandstillKeepsAFiniteSlip) {
    Vehicle& car = Plain([](Vehicle& car) {
        for (Axle& axle : car.mAxleList) axle.mWheelOptions.mTireModel = Tire::find("Tires/TireSimpleBasic");
    });
    Wheel& wheel = car.mAxleList[1].mWheelLeft;
    // The wheel turns while the car stands still, so a slip ratio taken relative to the car's
    // speed would divide by zero. It must come out as 1 instead.
    wheel.setSpeed(50);
    Step();
    EXPECT_EQ(wheel.getSlipAngle(), 0);
    EXPECT_EQ(wheel.getSlipRatio(), 1);
}

// A force that is not finite makes the body log an error, which fails the test.
TEST_F(Vehicles, DegenerateSetUpsStillRun) {
    const std::vector<std::function<void(Axle&)>> faults{
        [](Axle& axle) { axle.mTorqueShare = 0; },
        [](Axle& axle) { axle.mWheelOptions.mWidth = axle.mWheelOptions.mRadius = 0; },
        [](Axle& axle) { axle.mWheelOptions.mSuspensionUpTravel = axle.mWheelOptions.mSuspensionDownTravel = 0; },
    };
    for (const auto& fault : faults) {
        Vehicle& car = Plain([&](Vehicle& car) {
            // Several rays, roll bars and assists are switched on so that the calculations which
            // use the width, the travel and the torque share all take part with those values at
            // zero.
            car.mRays = car.mLateralRays = 3;
            car.mOverSteerAssist = car.mFrontAntiRollPower = car.mStandardInput.mSteeringAssist = 50;
            car.mTransmission.mGearRatios = {3, 2, 1, 3};
            std::ranges::for_each(car.mAxleList, fault);
        });
        car.GetObject().Add<ArcadeAssists>().setInstantSpeed(60, 1);
        // The sudden speed sideways and down loads the suspension and makes the tyres slip, where
        // a zero width or travel would matter.
        car.mBody->AddForce({15, -2, 0}, Push::VelocityChange);
        car.mTransmission.gearUp(false);
        RunFor(1);
        // One test covers four values, because a sum with a NaN or an infinity in it is not
        // finite.
        EXPECT_TRUE(std::isfinite(car.mEngine.mRpm + car.mStandardInput.mSteerInput +
                                  car.mAxleList[0].mWheelLeft.mCompressRatio + car.mAxleList[0].mWheelLeft.mBraking));
        // The next car is built in the same place, so this one has to go first.
        car.GetObject().Destroy();
    }
}

TEST_F(Vehicles, AWheelWithoutATyreOnlyCarriesAndOneWithoutAHubDoesNothing) {
    Vehicle& car = Starter();
    // Without a tyre a wheel still holds the car up but passes no drive to the ground: after a
    // second of full throttle the car has not moved 2 cm.
    car.forEachWheel([](Wheel& wheel) { wheel.mTire = nullptr; });
    car.mStandardInput.setInputs(1, 0, 0, 0, 0, false);
    RunFor(1);
    EXPECT_LT(math::Length(car.getPosition()), 0.02f);

    // The first entry of `mWheelForces` belongs to this hub's wheel, so it must read zero once the
    // hub is gone.
    car.GetObject().Find("0LHub")->Destroy();
    RunFor(0.1);
    EXPECT_EQ(car.mWheelForces[0], math::kZero);

    // With a single axle there is no rear one for the assists to work with. The test passes if the
    // steps below run through.
    Vehicle& cart = Plain([](Vehicle& cart) { cart.mAxleList.resize(1); });
    auto& assists = cart.GetObject().Add<ArcadeAssists>();
    assists.EnableRecoverAssists = assists.EnableAntiRollBars = assists.EnableCruiseControl = true;
    RunFor(0.1);
}

TEST_F(Vehicles, AStillWheelKeepsTheTyresRollingResistance) {
    Vehicle& car = Plain([](Vehicle& car) {
        car.mAxleList[0].mTorqueShare = 0;
        car.mAxleList[0].mWheelOptions.mTireModel = Tire::find("Tires/TireMF61Basic");
        car.mAxleList[0].mWheelOptions.mRollMomentScale = 1;
    });
    // The car needs time to settle, since a wheel that carries no load has no rolling resistance
    // to show.
    RunFor(1);
    Wheel& wheel = car.mAxleList[0].mWheelLeft;
    wheel.setSpeed(0);
    // Both the spin and the speed over the ground are zero, so a resistance derived from the
    // direction of rolling alone would vanish here.
    wheel.mLocalVelocity = math::kZero;
    Vec3 force;
    Vec3 torque;
    // The wheel is updated directly, which leaves no vehicle step to move it again first. The
    // results come back through the last two arguments.
    wheel.fixedUpdate(0.02f, 0.004f, 1, force, torque);
    EXPECT_GT(math::Dot(torque, car.GetObject().Right()), 1);
}

TEST_F(Vehicles, CruiseControlHoldsItsSpeedAndYieldsToTheBrake) {
    Vehicle& car = Starter();
    car.Get<ArcadeAssists>()->setCruiseControl(true, 60);
    RunFor(8);
    EXPECT_NEAR(car.getKMHSpeed(), 60, 2);
    // Cruise control is still on. If it kept the throttle open against the brake, one second would
    // not bring 60 down below 40.
    TestDriver(*this, car).Hold({.brake = true}, 1);
    EXPECT_LT(car.getKMHSpeed(), 40);
}

TEST_F(Vehicles, SettingsSurviveTheirFileAndABadFileChangesNothing) {
    const auto file = DataFolder() / "car.json";
    Vehicle& starter = Starter();
    starter.save(file);
    Vehicle& car = Plain();
    // The plain car starts with defaults, so the values checked below can match the starter's only
    // if they came through the file.
    car.load(file);
    EXPECT_EQ(car.mEngine.mTorqueCurve.Evaluate(2500), starter.mEngine.mTorqueCurve.Evaluate(2500));
    EXPECT_EQ(car.mAxleList[1].mDifferentialType, Axle::DF_LSD);
    EXPECT_EQ(car.mAxleList[1].mWheelOptions.mTireModel, starter.mAxleList[1].mWheelOptions.mTireModel);

    // A misspelt key, a value of the wrong type and an axle list with one empty entry are all
    // refused. The first two put a good mass of 5 in front of the error, so a loader that applied
    // values as it read them would leave that 5 behind.
    for (const char* bad : {R"({"mMass": 5, "mMas": 6})", R"({"mMass": 5, "mASR": "x"})", R"({"mAxleList": [{}]})"}) {
        files::WriteAtomically(file, bad);
        EXPECT_THROW(car.load(file), JsonError) << bad;
        EXPECT_EQ(car.mMass, starter.mMass);
    }
}

TEST_F(Vehicles, ADirectChildIsFoundBeforeADeeperOne) {
    Object& root = scene::NewObject("root");
    root.AddChild("a").AddChild("hub");
    // Case is ignored, so `hub` under `a` and `HUB` under `b` both match at the same depth. The
    // later one is found, until a direct child comes before both.
    Object& last = root.AddChild("b").AddChild("HUB");
    EXPECT_EQ(Utility::findChild(root, "hub", false), &last);
    Object& direct = root.AddChild("Hub");
    EXPECT_EQ(Utility::findChild(root, "hub", false), &direct);
}

/// The short forms that the tyre models use, against the library's over every branch: inside and beyond tan(pi / 8)
/// and tan(3 pi / 8), and more than a half turn out, where no shipped tyre's phase goes.
TEST(Tires, TheCurvesShortFunctionsKeepCloseToTheLibrarys) {
    // The step is uneven so that the samples fall at varied places. The range reaches almost two
    // full turns to either side.
    for (float x = -12.f; x <= 12.f; x += 0.00731f) {
        // A float converts to double exactly, so the library is asked about the same point and the
        // difference is the short form's own error.
        const double exact = x;
        EXPECT_NEAR(magic::Atan(x), std::atan(exact), 1e-6 * std::abs(std::atan(exact))) << x;
        // Sine and cosine cross zero, where a relative limit would ask for no error at all, so
        // theirs is absolute.
        EXPECT_NEAR(magic::Sin(x), std::sin(exact), 1.2e-6) << x;
        EXPECT_NEAR(magic::Cos(x), std::cos(exact), 1.2e-6) << x;
        EXPECT_NEAR(magic::Exp(x), std::exp(exact), 2e-7 * std::exp(exact)) << x;
        // Close to its poles the tangent magnifies the smallest error in the cosine, so those
        // samples are left out.
        if (std::abs(std::cos(exact)) > 0.07)
            EXPECT_NEAR(magic::Tan(x), std::tan(exact), 3e-6 * std::abs(std::tan(exact))) << x;
    }
    EXPECT_NEAR(magic::Atan(1e30f), math::kPi / 2.f, 1e-7f);
    EXPECT_EQ(magic::Sin(0.f), 0.f);
    // The argument is held at -87, where the result is about 1.6e-38. That is just above the
    // smallest normal float.
    EXPECT_EQ(magic::Exp(-200.f), magic::Exp(-87.f));
}

// The figures were worked out separately, in double precision, from the formulas in their unsimplified form.
TEST(Tires, TheMagicFormulasGiveTheReferenceForces) {
    Tire96 old;
    old.calculate(3500, 0.08f, 0.12f, 0.03f, 2, 0.3f, 20);
    EXPECT_NEAR(old.getLongitudinalForce(), 2370.7f, 0.5f);
    EXPECT_NEAR(old.getLateralForce(), 3038.1f, 0.5f);

    TireMF61 modern;
    modern.calculate(3500, 0.08f, 0.12f, 0.03f, 2, 0.3f, 20);
    EXPECT_NEAR(modern.getLongitudinalForce(), 2079.9f, 0.5f);
    EXPECT_NEAR(modern.getLateralForce(), 2537.6f, 0.5f);
    EXPECT_LT(math::Distance(modern.getCombinedTorque(), {8.73f, 16.73f, -68.40f}), 0.02f);

    // The next call overwrites the model's results, so the forces are copied first.
    const Vec2 forces(modern.getLongitudinalForce(), modern.getLateralForce());
    modern.mForceSymmetry = true;
    // Both slips change sign and the camber does not. With symmetry on, the forces must still be
    // exact opposites, so the camber may not push to one side.
    modern.calculate(3500, -0.08f, -0.12f, 0.03f, 2, 0.3f, 20);
    EXPECT_EQ(Vec2(modern.getLongitudinalForce(), modern.getLateralForce()), -forces);
}

/// A wheel keeps what its tyre worked out from the load between evaluations. Each figure must be the very bits of an
/// evaluation from scratch, as the load, camber, pressure, radius or a coefficient changes, and a model given another's
/// terms must leave them alone.
TEST(Tires, TheTermsThatAWheelKeepsGiveTheForcesOfAFreshEvaluation) {
    struct Call {
        float load, ratio, angle, camber, pressure, radius, Vx;
    };
    // The order matters, because the kept terms carry over from one call to the next. The second
    // call changes the slips alone, the third moves the load by half a unit, and later ones change
    // pressure and radius. Camber goes from 0 to -0, which compare equal though their bits differ,
    // and the load drops to zero and comes back.
    const std::vector<Call> calls{
        {3500, 0.08f, 0.12f, 0.03f, 2, 0.3f, 20},      {3500, -0.2f, 0.4f, 0.03f, 2, 0.3f, 20},
        {3500.5f, -0.2f, 0.4f, 0.03f, 2, 0.3f, 20},    {3500.5f, 0.f, -0.05f, -0.03f, 2, 0.3f, -4},
        {3500.5f, 0.f, -0.05f, -0.03f, 2.4f, 0.3f, 0}, {3500.5f, 0.01f, 0.9f, -0.03f, 2.4f, 0.34f, 9},
        {900, 0.6f, -1.2f, 0.f, 2.4f, 0.34f, 9},       {900, 0.6f, -1.2f, -0.f, 2.4f, 0.34f, 9},
        {0, 0.6f, -1.2f, -0.f, 2.4f, 0.34f, 9},        {900, -1.f, 0.2f, -0.f, 2.4f, 0.34f, 9},
        {3500, -1.f, 0.2f, 0.03f, 2, 0.3f, 9},
    };
    // The floats are compared as bits, so 0 and -0 count as different and a rounding difference in
    // the last place shows up.
    const auto figures = [](const Tire& tire) {
        const Vec3 torque = tire.getCombinedTorque();
        return std::bit_cast<std::array<uint32_t, 5>>(
            std::array{tire.getLongitudinalForce(), tire.getLateralForce(), torque.x, torque.y, torque.z});
    };
    // `wheels` reuses the terms it is handed, while `fresh` is called without terms and works
    // everything out anew.
    const auto check = [&](Tire& wheels, Tire::LoadTerms* terms, Tire& fresh) {
        for (size_t i = 0; i < calls.size(); ++i) {
            const Call& c = calls[i];
            wheels.calculate(terms, c.load, c.ratio, c.angle, c.camber, c.pressure, c.radius, c.Vx);
            fresh.calculate(c.load, c.ratio, c.angle, c.camber, c.pressure, c.radius, c.Vx);
            EXPECT_EQ(figures(wheels), figures(fresh)) << "call " << i;
        }
    };
    Tire96 old, oldFresh;
    TireMF61 modern, modernFresh;
    for (Tire* tire : std::initializer_list<Tire*>{&old, &oldFresh, &modern, &modernFresh}) tire->init();
    const std::unique_ptr<Tire::LoadTerms> oldTerms = old.newLoadTerms();
    const std::unique_ptr<Tire::LoadTerms> modernTerms = modern.newLoadTerms();
    ASSERT_TRUE(oldTerms && modernTerms);
    // The simple model offers no terms, so a caller must be ready for a null pointer.
    EXPECT_FALSE(TireSimple().newLoadTerms());

    check(old, oldTerms.get(), oldFresh);
    check(modern, modernTerms.get(), modernFresh);
    // A changed coefficient, once `init` has run, is not hidden by the terms from before it, though the last call had
    // the inputs of the first.
    old.PDY1 = oldFresh.PDY1 = -1.1f;
    modern.QSY7 = modernFresh.QSY7 = 0.8f;
    for (Tire* tire : std::initializer_list<Tire*>{&old, &oldFresh, &modern, &modernFresh}) tire->init();
    check(old, oldTerms.get(), oldFresh);
    check(modern, modernTerms.get(), modernFresh);
    // Symmetry is switched on without another `init`, so terms kept from the calls before must not
    // hide it either.
    modern.mForceSymmetry = modernFresh.mForceSymmetry = true;
    check(modern, modernTerms.get(), modernFresh);
    // The terms are now swapped between the models. The forces must match as before, so a model
    // has to recognize that the terms are not its own.
    check(modern, oldTerms.get(), modernFresh);
    check(old, modernTerms.get(), oldFresh);
}

/// Forces (and for the modern model its moments) on a table of slips, loads and cambers, and the peaks that `init`
/// finds. A cheaper curve must keep every figure within 1e-4 of these, relative, or within a millionth of the load
/// where a force crosses zero, and find its peaks at the same slips.
TEST(Tires, EachModelKeepsItsForcesOnATableOfSlips) {
    struct Slip {
        float load, ratio, angle, camber;
    };
    std::vector<Slip> slips;
    // Three pairs of load and camber times eight pairs of slips give 24 rows. The reference tables
    // follow this order, with the slips changing fastest, so a new row here shifts the figures
    // that belong to it.
    for (const auto [load, camber] : {std::pair{900.f, 0.f}, {4200.f, 0.07f}, {6500.f, -0.12f}}) {
        for (const auto [ratio, angle] : {std::pair{0.f, 0.02f},
                                          {0.03f, 0.f},
                                          {0.08f, 0.12f},
                                          {-0.25f, -0.35f},
                                          {0.7f, 1.1f},
                                          {-0.05f, 0.6f},
                                          {0.2f, -0.05f},
                                          {-1.f, -1.4f}}) {
            slips.push_back({load, ratio, angle, camber});
        }
    }
    // A row of figures holds the two forces and, for the modern model, three moments after them.
    // The peaks are in the order in which the checks read them.
    struct Expected {
        std::string model;
        std::array<float, 4> peaks;  ///< longitudinal force and slip ratio, lateral force and slip angle
        std::vector<std::vector<float>> figures;
    };
    const std::vector<Expected> expected{
        {"Tire96",
         {3674.34326f, 0.159999996f, 3307.70923f, 0.267035395f},
         {{0.f, 258.869629f},           {452.360443f, 72.7064285f},   {584.181274f, 861.100281f},
          {-486.105957f, -693.549988f}, {155.842728f, 872.493896f},   {-2.00568056f, 1030.78674f},
          {1056.97644f, -250.916931f},  {-14.379199f, -863.747498f},  {0.f, 635.968567f},
          {2410.67969f, -116.694046f},  {2871.6604f, 3512.76245f},    {-2174.72314f, -3262.59692f},
          {694.682495f, 3744.81934f},   {-10.3477936f, 4434.81201f},  {4772.3291f, -1305.573f},
          {-64.3793182f, -4088.44434f}, {0.f, 2396.41675f},           {4071.54858f, 910.012756f},
          {4555.68408f, 6079.94482f},   {-3259.66943f, -4752.52539f}, {1040.17554f, 6423.63135f},
          {-17.0116329f, 7614.94531f},  {7188.63281f, -1262.84204f},  {-96.6901169f, -5963.70703f}}},
        {"TireMF61",
         {3217.5498f, 0.12999998f, 2683.77808f, 0.141371652f},
         {{-9.38716602f, 351.399689f, 0.660168529f, 1.28759396f, -1.12165153f},
          {395.431335f, 81.7458572f, 0.660168529f, 0.741047919f, -1.86939514f},
          {517.819702f, 688.431519f, 0.660168529f, 1.96331787f, -0.190828532f},
          {-455.691895f, -623.280029f, 0.660168529f, 0.878554344f, -3.82227349f},
          {193.517685f, 639.566589f, 0.660168529f, 0.123455346f, -0.325400323f},
          {-73.3710022f, 737.545532f, 0.660168529f, -1.85783994f, -0.0557309389f},
          {954.273438f, -283.434784f, 0.660168529f, 2.11966157f, -2.88260531f},
          {-89.0832977f, -747.011658f, 0.660168529f, 0.290722609f, -4.162848f},
          {25.3499298f, 907.117432f, 12.339653f, 34.7235374f, -284.270081f},
          {2548.10962f, -1.45291138f, 12.339653f, 8.95222569f, -303.865631f},
          {2454.10181f, 2920.99707f, 12.339653f, 22.0158539f, -243.885269f},
          {-1688.0553f, -2714.35425f, 12.339653f, 36.3347511f, -359.909821f},
          {666.697021f, 2872.15015f, 12.339653f, -8.06225395f, -244.788849f},
          {-320.454193f, 3343.91895f, 12.339653f, -32.6484833f, -236.243881f},
          {3998.81323f, -1146.53943f, 12.339653f, 9.30939674f, -328.472961f},
          {-294.404816f, -3223.63574f, 12.339653f, 8.68643093f, -369.25531f},
          {143.810806f, 2132.8623f, 28.3019524f, 61.7054863f, 857.278015f},
          {4126.27979f, 1074.87354f, 28.3019524f, 30.2458324f, 822.605469f},
          {3513.74219f, 4756.30713f, 28.3019524f, 24.5123138f, 930.31665f},
          {-2330.26221f, -3848.2605f, 28.3019524f, 77.433815f, 663.936951f},
          {884.351562f, 4729.77441f, 28.3019524f, -24.1034603f, 929.677734f},
          {-424.392609f, 5453.50879f, 28.3019524f, -77.1285553f, 946.427979f},
          {5912.89648f, -835.625f, 28.3019524f, 13.1425667f, 756.871521f},
          {-380.772125f, -4258.86035f, 28.3019524f, 17.1186714f, 653.222656f}}},
        {"TireSimple",
         {2999.88867f, 0.0999999866f, 2999.99829f, 0.282743365f},
         {{0.f, 177.696808f},           {647.126404f, 0.f},           {894.182983f, 757.380127f},
          {-844.904419f, -894.11676f},  {735.901428f, 763.73645f},    {-821.891052f, 846.533447f},
          {863.407043f, -416.751648f},  {-682.350708f, -723.027466f}, {0.f, 829.25177f},
          {3019.92334f, 0.f},           {4172.854f, 3534.44067f},     {-3942.88721f, -4172.54492f},
          {3434.20679f, 3564.10327f},   {-3835.4917f, 3950.48926f},   {4029.23291f, -1944.84106f},
          {-3184.30322f, -3374.12817f}, {0.f, 1283.36584f},           {4673.69092f, 0.f},
          {6457.98828f, 5469.96777f},   {-6102.0874f, -6457.50977f},  {5314.84375f, 5515.87402f},
          {-5935.87988f, 6113.85254f},  {6235.71777f, -3009.87305f},  {-4928.08838f, -5221.86523f}}},
        {"Street",
         {3674.34326f, 0.159999996f, 3306.9292f, 0.141371652f},
         {{0.f, 343.672241f},           {452.360443f, -0.f},          {697.919067f, 769.345215f},
          {-655.538818f, -507.025299f}, {246.416367f, 535.588806f},   {-39.1921616f, 921.728943f},
          {1093.95068f, -375.938293f},  {-59.654541f, -721.749329f},  {0.f, 890.197693f},
          {2410.67969f, -0.f},          {3430.76147f, 3283.7627f},    {-2932.72583f, -2196.27075f},
          {1098.42236f, 2293.76392f},   {-202.201904f, 3966.40332f},  {4939.27051f, -1437.42639f},
          {-267.08847f, -3085.51318f},  {0.f, 3146.40479f},           {4071.54858f, 0.f},
          {5442.6582f, 5589.20898f},    {-4395.83154f, -3689.84155f}, {1644.71118f, 3948.05127f},
          {-332.417206f, 6752.77588f},  {7440.09863f, -2614.20752f},  {-401.135315f, -5335.56299f}}},
    };
    // The second part keeps the limit above zero where the wanted force is zero. For 4772.3 at a
    // load of 4200 the limit is 0.477 + 0.004, and for 0 at a load of 900 it is 0.0009.
    const auto near = [](float want, float load) { return 1e-4f * std::abs(want) + 1e-6f * load; };
    for (const auto& [model, peaks, figures] : expected) {
        SCOPED_TRACE(model);
        // The first three names stand for models with the coefficients they are constructed with.
        // Another name, here `Street`, is looked up among the tyres under `Tires/`.
        const std::shared_ptr<Tire> tire = model == "Tire96"       ? std::make_shared<Tire96>()
                                           : model == "TireMF61"   ? std::shared_ptr<Tire>(std::make_shared<TireMF61>())
                                           : model == "TireSimple" ? std::make_shared<TireSimple>()
                                                                   : Tire::find("Tires/" + model);
        ASSERT_TRUE(tire);
        // The peaks are found by `init`, so it must run before they are read.
        tire->init();
        const float reference = tire->mReferenceLoad;
        EXPECT_NEAR(tire->getMaxLongitudinalForce(), peaks[0], near(peaks[0], reference));
        EXPECT_EQ(tire->getMaxLongitudinalForceSlip(), peaks[1]);
        EXPECT_NEAR(tire->getMaxLateralForce(), peaks[2], near(peaks[2], reference));
        EXPECT_EQ(tire->getMaxLateralForceAngle(), peaks[3]);
        // A table of another length would be read past its end in the loop below, so the test
        // stops here instead.
        ASSERT_EQ(figures.size(), slips.size());
        for (size_t i = 0; i < slips.size(); ++i) {
            const Slip& slip = slips[i];
            tire->calculate(slip.load, slip.ratio, slip.angle, slip.camber, 2.f, 0.3f, 20.f);
            const Vec3 torque = tire->getCombinedTorque();
            const float got[] = {tire->getLongitudinalForce(), tire->getLateralForce(), torque.x, torque.y, torque.z};
            // The row's own length sets how many values are compared, so rows with two figures
            // leave the moments unchecked.
            for (size_t f = 0; f < figures[i].size(); ++f)
                EXPECT_NEAR(got[f], figures[i][f], near(figures[i][f], slip.load)) << "slip " << i << " figure " << f;
        }
    }
}

}  // namespace
