/*
 * Drives a car on a pad and checks the smoke, dust, marks, sparks, nitro and sounds that its
 * motion brings about. CarEffects steers through pressed controls, lets the scene run and then
 * looks at emitters, skid strips and audio sources. Replay, sleep, quality and tyre damage are set
 * off directly through saved states or events. The last test records the sound and compares its
 * loudness with the slip of the wheels.
 */
#include <gmock/gmock.h>

#include "content/cars/CarEffects.h"
#include "content/cars/Cars.h"
#include "content/maps/Maps.h"
#include "content/sounds/Sounds.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SkidStrip.h"
#include "engine/scene/ContentCatalogue.h"
#include "engine/scene/Scene.h"
#include "game/carsystems/effects/Effects.h"
#include "game/carsystems/sound/EngineSound.h"
#include "game/carsystems/visuals/WheelClousAlphaController.h"
#include "game/common/EventHandler.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/VehicleState.h"
#include "support/AudioRecorder.h"
#include "support/EngineTest.h"
#include "support/PadDrive.h"
#include "support/TestDriver.h"

namespace {

class CarEffects : public testing::Test, public PadDrive {
protected:
    CarEffects() {
        ContentCatalogue::Get().AddTemplate(cars::EffectsResource());
        BeginDrive();
    }

    Effects& Fx() const { return *Car().Get<Effects>(); }

    void SetGround(PhysicsMaterialPtr material) {
        scene::FindObject("Pad")->Get<BoxCollider>()->material = std::move(material);
    }

    /// Throws the car sideways from 50 km/h.
    void Drift() {
        // Returns with the three controls still held and the car sliding; Stop() has to follow
        // before a calm car can be expected.
        SpeedUpTo(50.f);
        Press("Gas").Press("Steer Left").Press("Handbrake").RunFor(0.6);
    }

    void Stop() {
        Release("Handbrake").Release("Steer Left").Release("Gas").Press("Brake").RunFor(4);
        Release("Brake").RunFor(0.2);
    }

    /// Whether any wheel smokes, or throws up sand.
    bool Smokes() const { return AnyEmits({"0LWheel/Smoke1", "0RWheel/Smoke2", "1LWheel/Smoke3", "1RWheel/Smoke4"}); }
    bool Dusts() const { return AnyEmits({"Dirt FL/Spray", "Dirt FR/Spray", "Dirt RL/Spray", "Dirt RR/Spray"}); }

    bool AnyEmits(std::initializer_list<const char*> paths) const {
        return std::ranges::any_of(
            paths, [&](const char* path) { return Car().Find(path)->Get<ParticleEmitter>()->emitting; });
    }

    // Adds up the sections of the four strips. Old marks remain, so tests compare with an earlier
    // count and not with zero.
    static size_t Marks() {
        size_t marks = 0;
        for (int strip = 1; strip <= 4; ++strip) {
            marks += scene::FindObject(fmt::format("Effects/Skidmarks/m{}", strip))->Get<SkidStrip>()->SectionCount();
        }
        return marks;
    }

    bool Plays(const AudioClipPtr& clip) const {
        for (const AudioSource* source : Car().GetAll<AudioSource>()) {
            // A source that runs at volume zero counts as silent, since a loop may keep playing
            // unheard.
            if (source->clip == clip && source->IsPlaying() && source->volume > 0.f) return true;
        }
        return false;
    }
};

TEST_F(CarEffects, ADriftSmokesAndSquealsOnAsphaltAndDustsOnSand) {
    struct Ground {
        PhysicsMaterialPtr material;
        bool dust;
        float grip;
        float drag;
        AudioClipPtr skid;
    };
    const Ground grounds[] = {{maps::Asphalt(), false, 1.f, 0.f, sounds::SkidAsphalt()},
                              {maps::Sand(), true, 0.82f, 0.06f, sounds::SkidSand()}};
    for (const Ground& ground : grounds) {
        SCOPED_TRACE(ground.material->name);
        SetGround(ground.material);
        const size_t marksBefore = Marks();
        Drift();
        EXPECT_GT(Marks(), marksBefore);
        EXPECT_EQ(Smokes(), !ground.dust);
        EXPECT_EQ(Dusts(), ground.dust);
        EXPECT_TRUE(Plays(ground.skid));
        EXPECT_FLOAT_EQ(Vehicle().mAxleList[1].mWheelLeft.mFrictionFactor, ground.grip);
        EXPECT_FLOAT_EQ(Vehicle().getBody()->linearDrag, ground.drag);
        Stop();
        EXPECT_FALSE(Smokes() || Dusts());
    }

    // Ground of no known kind grips as it is, and the car keeps what it last stood on.
    SetGround(nullptr);
    Drift();
    // With no material the grip goes back to 1 from the 0.82 of sand, yet the slide still throws
    // up dust.
    EXPECT_FLOAT_EQ(Vehicle().mAxleList[1].mWheelLeft.mFrictionFactor, 1.f);
    EXPECT_TRUE(Dusts());
    // The body ends up with exactly 0.5, not 0.56: the 0.06 of sand is no longer added on unknown
    // ground.
    Fx().addedDrag = 0.5f;
    RunFor(0.1);
    EXPECT_FLOAT_EQ(Vehicle().getBody()->linearDrag, 0.5f);
}

TEST_F(CarEffects, AReplayShowsTheRecordedSmokeAndTheLiveCarTakesItBack) {
    SetGround(maps::Asphalt());
    Drift();
    Durvane::VehicleState smoking;
    Fx().SaveState(smoking);
    EXPECT_THAT(smoking.skidId, testing::Contains(true));
    EXPECT_TRUE(smoking.onDirt);  // stored inverted
    Stop();

    Fx().LoadState(smoking);
    EXPECT_TRUE(Smokes());
    // The car is standing, so the smoke came from the recorded state alone. One live frame goes by
    // the real slip again and puts it out.
    Step();
    EXPECT_FALSE(Smokes());

    SetGround(maps::Sand());
    Drift();
    Durvane::VehicleState dusty;
    Fx().SaveState(dusty);
    EXPECT_FALSE(dusty.onDirt);
    Stop();
    Fx().LoadState(dusty);
    EXPECT_TRUE(Dusts());
    EXPECT_FALSE(Smokes());

    // A frame without wheel flags shows no slide.
    dusty.skidId.clear();
    // The state still says sand, but with no wheel marked as sliding nothing may be thrown up.
    Fx().LoadState(dusty);
    EXPECT_FALSE(Dusts());
}

/// Falling asleep puts the smoke out behind the emitters' change caches; a slide on waking must light it again.
TEST_F(CarEffects, ACarThatSleptSmokesAgainWhenItSlides) {
    SetGround(maps::Asphalt());
    Drift();
    ASSERT_TRUE(Smokes());
    // Raised by hand while the car is still sliding, so the smoke has to go out at once, without a
    // frame in between.
    Vehicle().SleepStateChanged.Raise(true);
    EXPECT_FALSE(Smokes());
    Vehicle().SleepStateChanged.Raise(false);
    Step();
    EXPECT_TRUE(Smokes());
}

TEST_F(CarEffects, NitroBoostsWhileNIsHeldAndStuttersOnAnEmptyBottle) {
    SpeedUpTo(30.f);
    Press("Gas");
    input::feed::KeyDown(Key::N);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(Fx().getNitroMultiplier(), 1.6f);
    // Half a second takes about 0.15 out of a bottle that was full at 1, or 0.3 a second.
    EXPECT_NEAR(Fx().Nitro.Current, 0.85f, 0.02f);
    EXPECT_TRUE(Plays(sounds::Nitro()));

    Fx().Nitro.Current = 0.f;
    int boosted = 0;
    // An empty bottle refills a little and is burnt again at once, so the boost comes and goes.
    // Between 6 and 44 boosted frames out of 50 rule out both a steady boost and none.
    for (int frame = 0; frame < 50; ++frame) {
        Step();
        boosted += Fx().getNitroMultiplier() > 1.f;
    }
    EXPECT_GT(boosted, 5);
    EXPECT_LT(boosted, 45);
    EXPECT_LT(Fx().Nitro.Current, 0.01f);

    input::feed::KeyUp(Key::N);
    RunFor(2);
    EXPECT_FLOAT_EQ(Fx().getNitroMultiplier(), 1.f);
    // Two seconds without the key bring back about 0.2, a third of the speed at which it drains.
    EXPECT_NEAR(Fx().Nitro.Current, 0.2f, 0.02f);
    EXPECT_FALSE(Plays(sounds::Nitro()));
}

TEST_F(CarEffects, TheLowestQualityLeavesNeitherMarksNorSmokeUntilItIsRaised) {
    SetGround(maps::Asphalt());
    EventHandler::RaiseQualityChanged(0);
    // Serves both halves of the test: the first drift must leave the count unchanged, the second
    // must raise it.
    const size_t marksBefore = Marks();
    Drift();
    EXPECT_EQ(Marks(), marksBefore);
    EXPECT_FALSE(Smokes());
    Stop();

    EventHandler::RaiseQualityChanged(1);
    Drift();
    EXPECT_GT(Marks(), marksBefore);
    EXPECT_TRUE(Smokes());
}

TEST_F(CarEffects, APoppedRearTyreGrindsSparksUntilItIsRepaired) {
    const auto sparks = [&](const char* wheel) { return Car().Find(std::string("Sparks ") + wheel); };
    EventHandler::OnTirePop.Raise();
    SpeedUpTo(30.f);
    EXPECT_TRUE(sparks("RR")->IsActive());
    EXPECT_TRUE(sparks("RR")->Get<ParticleEmitter>()->emitting);
    EXPECT_FALSE(sparks("FR")->IsActive());
    EXPECT_FALSE(Car().Find("Dirt RL")->IsActive());

    // Has to undo everything at once: the sparks go off and the dust emitter that they replaced
    // comes back, with no frame run.
    EventHandler::OnTireRepaired.Raise();
    EXPECT_FALSE(sparks("RR")->IsActive());
    EXPECT_TRUE(Car().Find("Dirt RL")->IsActive());
}

TEST_F(CarEffects, HittingAWallThrowsAnImpactAndSoundsACrash) {
    Object& wall = scene::NewObject("Wall", {{0.f, 1.f, 30.f}});
    wall.tag = "Environment";
    wall.Add<BoxCollider>(Vec3(20.f, 2.f, 1.f));
    Press("Gas").Await("the crash", [&] { return Fx().CrashSource()->IsPlaying(); });
    int shown = 0;
    // Counts active children only, so an effect that is present but not shown does not spoil the
    // result.
    for (const Object* child : Car().Children()) shown += child->name == "Hit Effect" && child->IsActive();
    EXPECT_EQ(shown, 1);
}

}  // namespace

namespace {

TEST_F(CarEffects, ASecondCarMakesItsOwnSmoke) {
    Object& second = scene::Instantiate(cars::DrivingForm(1), {{6.f, 0.1f, 0.f}});
    RunFor(0.2);
    // Looks below each car in turn, so emitters attached to the first car alone would not be
    // enough.
    for (const Object* car : {&Car(), &second}) {
        for (const char* smoke : {"0LWheel/Smoke1", "0RWheel/Smoke2", "1LWheel/Smoke3", "1RWheel/Smoke4"}) {
            EXPECT_NE(car->Find(smoke), nullptr) << car->name << " " << smoke;
        }
    }
}

}  // namespace

namespace {

using CarSound = EngineTest;

/// Only the tyres are heard: the squeal and the skid loop rise and fall with the slip, sideways or along, and never
/// clip.
TEST_F(CarSound, TheSquealFollowsTheSlipWithoutClipping) {
    TestDriver::BuildPad().Get<BoxCollider>()->material = maps::Asphalt();
    Object& car = scene::Instantiate(cars::DrivingForm(0));
    // Sits on the car, so that distance does not change the loudness. With the engine sound off,
    // the tyres are what is left to hear.
    car.Add<AudioListener>();
    car.Get<EngineSound>()->SetEnabled(false);
    Durvane::Vehicle& vehicle = *car.Get<Durvane::Vehicle>();
    TestDriver driver(*this, vehicle);
    AudioRecorder recorder;

    struct Window {
        float slip = 0.f;
        float loudness = 0.f;
    };
    std::vector<Window> windows;
    float slip = 0.f, peak = 0.f;
    int frames = 0;
    // Keeps the greatest slip of any wheel over 15 frames and pairs it with the loudness of the
    // same stretch. Slip and recorder are both cleared afterwards, so that one window does not
    // leak into the next.
    driver.onFrame = [&] {
        vehicle.forEachWheel([&](const Durvane::Wheel& wheel) {
            slip = std::max({slip, std::abs(wheel.mLateralSlip), std::abs(wheel.mLongitudinalSlip)});
        });
        if (++frames % 15 != 0) return;
        windows.push_back({slip, recorder.Loudness()});
        peak = std::max(peak, recorder.Peak());
        recorder.Clear();
        slip = 0.f;
    };
    driver.HoldDrift(3);
    // The drift gives sideways slip and the braking slip along the wheel, so both kinds are
    // covered.
    driver.Hold({.brake = true}, 3);

    float quiet = 0.f, loud = 0.f;
    int quietCount = 0, loudCount = 0;
    // Windows with a slip from 0.5 to 3 belong to neither group, as the sound is still rising or
    // falling there.
    for (const Window& window : windows) {
        if (window.slip < 0.5f) {
            quiet += window.loudness;
            ++quietCount;
        } else if (window.slip > 3.f) {
            loud += window.loudness;
            ++loudCount;
        }
    }
    // At least three windows of each kind keep the averages meaningful and the divisions below
    // away from zero.
    ASSERT_GT(quietCount, 2);
    ASSERT_GT(loudCount, 2);
    EXPECT_LT(quiet / quietCount, 0.003f);
    EXPECT_GT(loud / loudCount, 0.03f);
    EXPECT_GT(peak, 0.05f);
    // Leaves room below full scale at 1, where samples would clip.
    EXPECT_LT(peak, 0.9f);
}

}  // namespace
