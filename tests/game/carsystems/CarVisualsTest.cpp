/*
 * Checks the parts of a car that only show or sound: tyre clouds, dirt, callipers, dashboard
 * needles and the skid sound. The CarVisuals tests build single components on bare objects, to
 * reach states such as a missing car or a null entry. The CarCabin tests drive a complete car and
 * compare what a component displays with the car's speed, steering or slide. Most checks follow
 * some run time, since fades and needles move over several frames.
 */
#include <gmock/gmock.h>

#include "engine/audio/AudioSource.h"
#include "engine/math/Rotation.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "game/carsystems/visuals/DirtParticles.h"
#include "game/carsystems/visuals/DurvaneInteriorInstruments.h"
#include "game/carsystems/visuals/DurvaneSkidSound.h"
#include "game/carsystems/visuals/RotatewithTyre.h"
#include "game/carsystems/visuals/WheelClousAlphaController.h"
#include "game/playerdata/DataHandler.h"
#include "game/vehicle/Vehicle.h"
#include "support/EngineTest.h"
#include "support/LogWatcher.h"
#include "support/PadDrive.h"

namespace {

using CarVisuals = EngineTest;

TEST_F(CarVisuals, ACloudFadesInOnceAndStaysHiddenOnAPoppedTyre) {
    Object& tyre = scene::NewObject("Tyre");
    Object& object = scene::NewObject("Cloud");
    object.Add<MeshRenderer>(MeshBuilder().Box({}, Vec3(1.f)).Build(), Material::Create({}));
    auto& cloud = object.Add<WheelClousAlphaController>();
    cloud.tyrePosition = tyre;
    // Fading out ends with the object switched off, which has to happen within 0.6 s.
    cloud.TransitionCloud(false);
    RunFor(0.6);
    EXPECT_FALSE(object.IsActiveSelf());

    cloud.TransitionCloud(true);
    RunFor(0.25);
    const float halfway = cloud.Alpha();
    EXPECT_GT(halfway, 0.05f);
    // Asking again for a fade that is already running must not start it over, so the alpha may not
    // drop below the value just read.
    cloud.TransitionCloud(true);
    Step();
    EXPECT_GE(cloud.Alpha(), halfway);
    RunFor(0.3);
    EXPECT_FLOAT_EQ(cloud.Alpha(), WheelClousAlphaController::kOnAlpha);
    EXPECT_TRUE(object.IsActiveSelf());

    // The disabled state outranks later requests. Going off and on again makes the last request a
    // real change, and even that may not show the cloud until EnableObject.
    cloud.DisableObject();
    cloud.TransitionCloud(false);
    cloud.TransitionCloud(true);
    RunFor(0.6);
    EXPECT_FALSE(object.IsActiveSelf());
    cloud.EnableObject();
    EXPECT_TRUE(object.IsActiveSelf());
}

TEST_F(CarVisuals, ADirtGroupSwitchesOnlyWhenItsStateChanges) {
    Object& group = scene::NewObject("Dirt");
    auto& emitter = group.AddChild("Spray").Add<ParticleEmitter>();
    auto& dirt = group.Add<DirtParticles>();
    // The null entry stands for an empty place in the list, which the switch has to pass over.
    dirt.allChildrenParticles = {&emitter, nullptr};
    dirt.DoParticlesTransition(false);
    EXPECT_FALSE(emitter.emitting);
    // Set by hand as a probe: a second request for the same state must leave it alone. Only the
    // change to true and back switches the emitter off again.
    emitter.emitting = true;
    dirt.DoParticlesTransition(false);
    EXPECT_TRUE(emitter.emitting);
    dirt.DoParticlesTransition(true);
    dirt.DoParticlesTransition(false);
    EXPECT_FALSE(emitter.emitting);
}

TEST_F(CarVisuals, APartOnATyreWithoutACarSaysSoOnceAndStays) {
    LogWatcher::ExpectError("[RotatewithTyre] Hierarchy too shallow on Calliper.");
    Object& wheel = scene::NewObject("0LWheel");
    Object& tyre = wheel.AddChild("Tyre");
    Object& calliper = scene::NewObject("Calliper", {{1.f, 2.f, 3.f}});
    calliper.Add<RotatewithTyre>().tireTransform = tyre;
    RunFor(0.1);
    // The wheel moves after the error was logged. The calliper has to stay where it was, and the
    // further frames may not log the error again.
    wheel.SetPosition({5.f, 0.f, 0.f});
    RunFor(0.1);
    EXPECT_EQ(calliper.Position(), Vec3(1.f, 2.f, 3.f));
    EXPECT_EQ(LogWatcher::Count("Hierarchy too shallow"), 1);
}

TEST_F(CarVisuals, InstrumentsWithoutACarRestAndScaleTheRevsToEightThousand) {
    Object& dash = scene::NewObject("Dash");
    auto& instruments = dash.Add<DurvaneInteriorInstruments>();
    instruments.rpmNeedle = dash.AddChild("Rpm");
    RunFor(0.1);
    EXPECT_EQ(instruments.CurrentRpm(), 0.f);
    EXPECT_EQ(instruments.GetRpmMax(), 8000.f);
    // No frame runs before the next check, so GetRpmMax has to read the field at the call. Left
    // unset, the field gives way to 8000.
    instruments.rpmAtMaxNeedle = 9000.f;
    EXPECT_EQ(instruments.GetRpmMax(), 9000.f);
}

class CarCabin : public testing::Test, public PadDrive {
protected:
    CarCabin() { BeginDrive(); }
};

TEST_F(CarCabin, TheSpeedNeedleFollowsTheSpeedUpToItsStop) {
    auto& instruments = *Car().Get<DurvaneInteriorInstruments>();
    SpeedUpTo(80.f);
    RunFor(0.5);
    // On the default scale the needle turns one degree per km/h, to about -80 at 80 km/h. The
    // tolerance leaves room for it to lag behind.
    EXPECT_NEAR(instruments.KmhNeedleAngle(), -instruments.CurrentKmh(), 1.5f);
    EXPECT_LT(instruments.RpmNeedleAngle(), -20.f);

    // With the scale ending at 50, a speed of 80 would ask for 80 / 50 * 260 = 416 degrees; the
    // needle has to stop at 260.
    instruments.kmhAtMaxNeedle = 50.f;
    RunFor(1);
    EXPECT_NEAR(instruments.KmhNeedleAngle(), -260.f, 0.5f);
}

TEST_F(CarCabin, TheCallipersSteerButDoNotSpin) {
    Object& calliper = *Car().Find("Caliper");
    // Taken relative to the car, so that the car's own turning and pitching do not count as
    // movement of the calliper.
    const Quat resting = math::Inverse(Car().Rotation()) * calliper.Rotation();
    SpeedUpTo(40.f);
    EXPECT_LT(math::Angle(math::Inverse(Car().Rotation()) * calliper.Rotation(), resting), 1.f);
    Press("Steer Right").RunFor(0.5);
    EXPECT_GT(math::Angle(math::Inverse(Car().Rotation()) * calliper.Rotation(), resting), 3.f);
}

TEST_F(CarCabin, TheSquealSwellsWithASlideAtTheEffectsVolume) {
    DataHandler::TryGetExisting()->inGameData->playerData.sfx = 0.5f;
    auto& squeal = *Car().Find("Squeal")->Get<DurvaneSkidSound>();
    squeal.maxVolume = 1.f;
    // The range from silent to full is only 0.01 wide, so practically any slide past the threshold
    // gives level 1. The source then plays at the effects volume times the level, about 0.5.
    squeal.maxLatSlip = squeal.latSlipThreshold + 0.01f;
    SpeedUpTo(70.f);
    EXPECT_EQ(squeal.Level(), 0.f);
    // It takes a moment to swing out.
    Press("Gas").Press("Steer Left").Press("Handbrake").RunFor(1);
    EXPECT_NEAR(squeal.Level(), 1.f, 0.1f);
    EXPECT_NEAR(squeal.skidSource->volume, 0.5f * squeal.Level(), 1e-4f);
    EXPECT_TRUE(squeal.skidSource->IsPlaying());
    // Braking ends the slide. The source must stop altogether, not play on at volume 0.
    Release("Handbrake").Release("Steer Left").Release("Gas").Press("Brake").RunFor(3);
    EXPECT_FALSE(squeal.skidSource->IsPlaying());
}

}  // namespace
