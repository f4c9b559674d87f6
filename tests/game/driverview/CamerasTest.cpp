/*
 * Checks the chase, interior and free cameras, the replay and the drone on a real drive. PadDrive
 * starts the drive and works the buttons by name, and CameraHandler keeps the stage, 0 to 6, that
 * the Camera button moves on. Replays need enough recorded driving first, which the Replay
 * fixture's Record provides. Replay and drone both take over the view and hide the driving
 * controls, so many tests check that leaving them gives everything back.
 */
#include <gmock/gmock.h>

#include "engine/input/InputFeed.h"
#include "engine/math/Rotation.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/carsystems/damage/BumperDamage.h"
#include "game/carsystems/damage/CarPaintDamage.h"
#include "game/carsystems/damage/RealisticCarDamage.h"
#include "game/common/EventHandler.h"
#include "game/driverview/cameras/CameraHandler.h"
#include "game/driverview/cameras/DriftCameraController.h"
#include "game/driverview/cameras/GlobalCameraShake.h"
#include "game/driverview/cameras/OrbitCamera.h"
#include "game/driverview/drone/DroneController.h"
#include "game/driverview/drone/DroneHUD.h"
#include "game/driverview/replay/ReplayData.h"
#include "game/driverview/replay/ReplayManager.h"
#include "game/driverview/replay/ReplayRecorder.h"
#include "game/online/LobbyManager.h"
#include "game/vehicle/Vehicle.h"
#include "support/PadDrive.h"
#include "support/TestDriver.h"

namespace {

using Mode = DriftCameraController::CameraMode;

class Cameras : public testing::Test, public PadDrive {
protected:
    // Looked up anew on each call, because stages, replay and drone may make another camera the
    // main one.
    static Object& Eye() { return Camera::Main()->GetObject(); }
    static float EyeYaw() { return math::Yaw(Eye().Forward()); }

    void GoToStage(int stage) {
        // Stores the stage before the wanted one and lets the button make the last step, so that
        // the real switch runs. For stage 0 that is (0 + 6) % 7 = 6, and for stage 4 it is 3.
        CameraHandler::SetCameraStage((stage + 6) % 7);
        Tap("Camera").Step();
    }

    /// Leaves the finger down, in the middle of the screen.
    void Swipe(Vec2 pixels) {
        input::feed::FingerDown(kFinger, Screen::Size() / 2.f);
        // The touch needs a frame of its own before it moves, so that it is seen to begin in the
        // middle.
        Step();
        input::feed::FingerMove(kFinger, Screen::Size() / 2.f + pixels);
        RunFor(1.5);
    }

    bool SeesTheCar() const {
        const Vec3 spot = Camera::Main()->WorldToViewport(Car().Position());
        // A point behind the camera can still project into the unit square, so the depth has to be
        // checked as well.
        return spot.z > 0.f && Rect{0.f, 0.f, 1.f, 1.f}.Contains(Vec2(spot));
    }

    // All raw touches here share this id, so a FingerUp with it ends what Swipe began.
    static constexpr int kFinger = 9;
};

class Replay : public Cameras {
protected:
    /// A short run, and then a wait until there is enough to replay.
    void Record() {
        SpeedUpTo(50.f);
        Press("Handbrake").RunFor(4);
        Release("Handbrake");
        // The car is held still from here on, so only the start of the recording has movement in
        // it.
        Vehicle().setManualUpdate(true);
        Vehicle().getBody()->SetKinematic(true);
        // Longer frames fill the rest of the recording in a tenth of the steps. The normal length
        // comes back before a test measures anything.
        frameTime = 0.2;
        Await("a replay", [] { return ReplayManager::Instance()->IsAvailable(); });
        frameTime = 0.02;
        RunFor(0.2);
    }
};

class Drone : public Cameras {
protected:
    // Needs a flying drone: the result of Find is used without a check.
    static Object& Body() { return scene::Find<DroneController>()->GetObject(); }
};

TEST_F(Cameras, TheChaseIsSmoothAtAnyFrameRate) {
    BeginDrive();
    SpeedUpTo(70.f);
    RunFor(2);
    for (const double rate : {30., 60., 144.}) {
        frameTime = 1. / rate;
        RunFor(0.3);
        // The largest jump of the car on the screen, in pixels, between two frames. At 70 km/h the
        // car covers about 0.65 m in a frame at 30 Hz, so a camera that moved out of step with it
        // would show at once.
        float worst = 0.f;
        for (int frame = 0; frame < rate; ++frame) {
            const Vec2 before = Camera::Main()->WorldToScreen(Car().Position());
            Step();
            worst = std::max(worst, math::Distance(before, Vec2(Camera::Main()->WorldToScreen(Car().Position()))));
        }
        EXPECT_LT(worst, 1.f) << rate;
    }
}

TEST_F(Cameras, InADriftTheChaseLooksWhereTheCarGoes) {
    BeginDrive();
    TestDriver driver(*this, Vehicle());
    SpeedUpTo(70.f);
    Press("Steer Right").Press("Handbrake").Await("a slide", [&] { return driver.SlideAngle() > 35.f; });
    // The slide is over 35 degrees, so a camera that looked along the car's body would miss the 12
    // degrees allowed.
    EXPECT_LT(std::abs(math::DeltaAngle(EyeYaw(), math::Yaw(Vehicle().getVelocity()))), 12.f);
    EXPECT_TRUE(SeesTheCar());
}

TEST_F(Cameras, TheButtonGoesOnFromTheRememberedStage) {
    // Stored before the drive begins, since the start is what reads it.
    CameraHandler::SetCameraStage(3);
    BeginDrive();
    const DriftCameraController& drift = *DriftCameraController::Instance();
    EXPECT_EQ(drift.currentMode, Mode::Drift);
    Tap("Camera");
    EXPECT_EQ(drift.currentMode, Mode::Interior);
    // Two more taps go from stage 4 to stage 6, which has a camera object of its own.
    Tap("Camera").Tap("Camera");
    EXPECT_EQ(Eye().name, "Free Camera");
    EXPECT_FALSE(CameraHandler::MainCameraSelected());
    Tap("Camera");
    EXPECT_EQ(&Eye(), drift.carCam);

    // Stage 9 lies outside 0 to 6. Plain wrapping would lead to 10 % 7 = 3, which is Drift, so
    // ChillDrift shows that the number is not simply carried on.
    CameraHandler::SetCameraStage(9);
    Tap("Camera");
    EXPECT_EQ(drift.currentMode, Mode::ChillDrift);
}

TEST_F(Cameras, EveryStageSurvivesAPause) {
    BeginDrive();
    SpeedUpTo(40.f);
    for (int stage = 0; stage < 7; ++stage) {
        GoToStage(stage);
        Tap("pause").Tap("pause.resume").RunFor(0.2);
        // A pause may give a frame of no length, and a division by it would leave the camera at a
        // position that is not a number.
        EXPECT_TRUE(math::IsFinite(Eye().Position()) && math::IsFinite(Eye().Rotation())) << stage;
        EXPECT_GT(Eye().Position().y, 0.3f) << stage;
    }
}

TEST_F(Cameras, TheInteriorViewGivesBackTheDriverAndTheNearPlaneEvenAfterADroneFlight) {
    BeginDrive();
    // Copied before the interior view changes it, to compare with at the end.
    const float nearPlane = Camera::Main()->nearPlane;
    const auto* driver = Car().Find("Head")->GetInChildren<MeshRenderer>();
    GoToStage(4);
    Tap("Drone Mode").Tap("drone.exit").Step();
    // Leaving the drone must return to the interior view with its changes still made: the head
    // hidden and the near plane closer.
    EXPECT_FALSE(driver->IsEnabled());
    EXPECT_LT(Camera::Main()->nearPlane, nearPlane);

    GoToStage(0);
    EXPECT_TRUE(driver->IsEnabled());
    EXPECT_EQ(Camera::Main()->nearPlane, nearPlane);
}

TEST_F(Cameras, ASwipeTurnsTheViewWithinItsLimits) {
    BeginDrive();
    Swipe({500.f, 0.f});
    // The view stops at 45 degrees to the side and swings back by itself once the finger is up.
    EXPECT_NEAR(EyeYaw(), 45.f, 1.f);
    input::feed::FingerUp(kFinger);
    RunFor(2);
    EXPECT_NEAR(EyeYaw(), 0.f, 1.f);
    // This drag begins on a steering button, so it belongs to the button and must not turn the
    // view.
    Drag("Steer Left", {0.5f, 0.5f}, {0.9f, 0.9f}, 30);
    EXPECT_NEAR(EyeYaw(), 0.f, 1.f);

    GoToStage(4);
    RunFor(2);
    Swipe({100.f, 0.f});
    EXPECT_NEAR(EyeYaw(), 8.f, 1.f);
    input::feed::FingerUp(kFinger);

    GoToStage(6);
    // The free camera's starting angle is not fixed, so the turn is measured from here, and
    // DeltaAngle copes with the wrap at 180 degrees.
    const float before = EyeYaw();
    Swipe({100.f, -2000.f});
    EXPECT_NEAR(math::DeltaAngle(before, EyeYaw()), 20.f, 0.5f);
    // 100 pixels gave 20 degrees sideways. At that rate 2000 pixels would be 400, so the 70 is the
    // limit.
    EXPECT_NEAR(Eye().Angles().x, 70.f, 0.5f);
}

TEST_F(Cameras, AShakeFadesAndIsNotCutShortByAWeakerOne) {
    BeginDrive();
    RunFor(1);
    const Vec3 rest = Eye().Position();
    GlobalCameraShake::Shake(0.5f, 1.f);
    // If the weaker shake replaced the first, the camera would hardly move and the widest distance
    // would stay far below 0.1.
    GlobalCameraShake::Shake(0.001f, 0.02f);
    float widest = 0.f;
    for (int frame = 0; frame < 20; ++frame) {
        Step();
        widest = std::max(widest, math::Distance(rest, Eye().Position()));
    }
    EXPECT_GT(widest, 0.1f);
    RunFor(2);
    EXPECT_LT(math::Distance(rest, Eye().Position()), 0.05f);
}

TEST_F(Cameras, TheOrbitCameraFallsBackWithSpeed) {
    Object& target = scene::NewObject("Target");
    Object& eye = scene::NewObject("Eye");
    eye.Add<Camera>();
    eye.Add<OrbitCamera>().SetTarget(&target);
    // Measured from a point one metre above the target, which is what the camera circles.
    const auto distance = [&] { return math::Distance(eye.Position(), target.Position() + math::kUp); };
    RunFor(2);
    EXPECT_NEAR(distance(), 5.f, 0.01f);
    for (int frame = 0; frame < 100; ++frame) {
        // One metre in every frame is fast enough to reach the far end of the distance range.
        target.SetPosition(target.Position() + math::kForward);
        Step();
    }
    EXPECT_NEAR(distance(), 14.f, 0.01f);
}

TEST(ReplayRing, KeepsTheNewestFramesOldestFirst) {
    ReplayData ring(3, {});
    for (const int gear : {1, 2, 3, 4, 5}) {
        // GetNextWriteFrame has to return the same slot until AddFrame moves on, because the frame
        // is filled in place and then handed back. After five frames in a ring of three, gears 3,
        // 4 and 5 are left.
        ring.GetNextWriteFrame().mCurGear = gear;
        ring.AddFrame(ring.GetNextWriteFrame());
    }
    EXPECT_EQ(ring.Length(), 3);
    EXPECT_EQ(ring.At(0).mCurGear, 3);
    EXPECT_EQ(ring.At(2).mCurGear, 5);
}

TEST_F(Replay, PlaysTheDriveAgainAndGivesTheCarBack) {
    BeginDrive();
    // Tap throws when there is no such button to press, and before a recording there is none.
    EXPECT_ANY_THROW(Tap("Replay"));
    Record();
    const Vec3 live = Car().Position();

    Tap("Replay");
    // Something else asks for the controls during the replay, and they must stay hidden all the
    // same.
    EventHandler::OnCarToggleControls.Raise(true);
    Step();
    EXPECT_FALSE(Sees("Gas") || Sees("speedText"));
    EXPECT_EQ(TextOf("Replay Time"), "00:00 / 00:30");
    EXPECT_LT(math::Length(Car().Position()), 0.5f);

    Tap("Play Pause").RunFor(2.5);
    // Ten single steps are compared while the recorded car is moving. A frame shown twice gives a
    // step near zero and a skipped one a step twice as long, and either breaks the ratio.
    std::array<float, 10> steps;
    for (float& step : steps) {
        const float before = Car().Position().z;
        Step();
        step = Car().Position().z - before;
    }
    EXPECT_GT(std::ranges::min(steps), 0.85f * std::ranges::max(steps)) << "it stutters";

    Tap("Skip");
    // About 2.7 s have been played, and a skip adds ten. Two more would go past 30, so the replay
    // stops and stands at the start again.
    EXPECT_EQ(TextOf("Replay Time"), "00:12 / 00:30");
    Tap("Skip").Tap("Skip").RunFor(0.2);
    EXPECT_FALSE(ReplayManager::Instance()->IsPlaying());
    EXPECT_EQ(TextOf("Replay Time"), "00:00 / 00:30");

    Tap("Exit Replay");
    EXPECT_LT(math::Distance(Car().Position(), live), 0.1f);
    EXPECT_TRUE(Sees("speedText"));
    // The recording left the car kinematic and on manual update, so gaining speed proves that it
    // was really given back.
    SpeedUpTo(20.f);
}

TEST_F(Replay, ShowsTheDentsOnlyFromWhenTheyCame) {
    BeginDrive();
    RealisticCarDamage& damage = *Car().Get<RealisticCarDamage>();
    const auto dented = [&] {
        // Both kinds of damage must be there, so a false result may mean that only one is missing.
        return damage.frontBumper->IsBent() && damage.paintDamage->GetAccumulatedDamage() > 0.f;
    };
    // Undamaged driving has to be recorded first, or the replay would have no time before the dent
    // to show.
    RunFor(2);
    damage.ApplyImpact({0.1f, 0.6f, 2.1f}, {0.f, 0.f, -1.f}, 0.5f);
    RunFor(1);
    ASSERT_TRUE(dented());
    Record();

    Tap("Replay");
    EXPECT_FALSE(damage.frontBumper->IsBent());
    EXPECT_EQ(damage.paintDamage->GetAccumulatedDamage(), 0.f);
    // Skips are ten seconds each, so four are enough to reach the end of a 30 s replay, and four
    // rewinds the start.
    Tap("Skip").Tap("Skip").Tap("Skip").Tap("Skip");
    EXPECT_TRUE(dented());
    Tap("Rewind").Tap("Rewind").Tap("Rewind").Tap("Rewind");
    EXPECT_FALSE(dented());
    // The replay stands before the impact now, yet the live car must get its dents back.
    Tap("Exit Replay");
    EXPECT_TRUE(dented());
}

TEST_F(Replay, EveryViewShowsTheCarWhateverStageItStartedFrom) {
    BeginDrive();
    GoToStage(3);
    Record();
    Tap("Replay").Tap("Play Pause");
    for (int view = 1; view <= 6; ++view) {
        Tap("Replay Camera").RunFor(0.8);
        EXPECT_TRUE(SeesTheCar()) << view;
        EXPECT_GT(Eye().Position().y, 0.3f) << view;
        EXPECT_GT(Camera::Main()->fieldOfView, 25.f) << view;
    }
    Tap("Replay Camera").Tap("Replay Camera").Tap("Exit Replay");
    EXPECT_TRUE(DriftCameraController::Instance()->IsActiveAndEnabled());
    EXPECT_EQ(DriftCameraController::Instance()->currentMode, Mode::LookAt);
}

TEST_F(Replay, ItsButtonComesToLifeEvenIfTheHudWasHiddenAtTheTime) {
    BeginDrive();
    Tap("Drone Mode");
    frameTime = 0.2;
    Vehicle().setManualUpdate(true);
    // The recording becomes long enough while the drone has the HUD hidden, so the button misses
    // the moment and must catch up when it is shown again.
    RunFor(30);
    Tap("drone.exit").Tap("Replay");
    EXPECT_TRUE(ReplayManager::IsReplaying());
}

TEST_F(Replay, NeedsAManagerAndACar) {
    LobbyManager::isSolo = true;
    Object& chassis = TestDriver::BuildChassis();
    chassis.Add<Durvane::Vehicle>();
    chassis.Add<ReplayRecorder>();
    // The recorder runs for a few frames with no manager to give its frames to.
    Step(3);

    auto ring = std::make_shared<ReplayData>(1, Durvane::VehicleState{});
    ring->AddFrame({});
    scene::NewManager<ReplayManager>().SetBuffer(ring);
    // Now there is a manager with a frame to play, but no car it could play it on, so the start is
    // refused.
    EventHandler::OnReplayStart.Raise();
    EXPECT_FALSE(ReplayManager::IsReplaying());
}

TEST_F(Drone, FliesAtTheRememberedSpeedAndHoversWhileItsControlsAreHidden) {
    Preferences::SetInt(DroneHUD::SpeedPrefKey, 1);
    BeginDrive();
    Tap("Drone Mode").Tap("Drone Speed");
    EXPECT_EQ(TextOf("Drone Speed"), "x2");
    EXPECT_EQ(Preferences::GetInt(DroneHUD::SpeedPrefKey), 2);

    const Vec2 stick = scene::FindObject("Move Stick")->Get<RectTransform>()->ScreenRect().Center();
    input::feed::FingerDown(kFinger, stick);
    Step();
    // The finger goes far beyond the stick, for a full push forward.
    input::feed::FingerMove(kFinger, stick + Vec2(0.f, 300.f));
    const auto speed = [&] {
        // The first second is for getting up to speed. The distance over the next one is then the
        // speed in metres per second.
        RunFor(1);
        const Vec3 before = Body().Position();
        RunFor(1);
        return Body().Position().z - before.z;
    };
    EXPECT_NEAR(speed(), 30.f, 1.f);
    Tap("Show Hide");
    // The finger is still down, but a hidden stick must not go on flying the drone.
    EXPECT_NEAR(speed(), 0.f, 0.1f);
    Tap("Show Hide").Press("zoom_in").RunFor(2);
    EXPECT_EQ(Camera::Main()->fieldOfView, 20.f);
    Release("zoom_in").Drag("Zoom", {0.5f, 0.95f}, {0.5f, 0.05f});
    EXPECT_EQ(Camera::Main()->fieldOfView, 70.f);
}

TEST_F(Drone, FliesByKeysWithoutDrivingTheCarAndEscBringsTheCarBack) {
    Preferences::SetInt(DroneHUD::SpeedPrefKey, 0);
    BeginDrive();
    Tap("Drone Mode").RunFor(0.5);
    const Vec3 start = Body().Position();
    const Vec3 car = Car().Position();
    // W is also the car's gas key, which is why the car's position is checked below.
    for (const Key key : {Key::W, Key::E}) input::feed::KeyDown(key);
    RunFor(1);
    for (const Key key : {Key::W, Key::E}) input::feed::KeyUp(key);
    EXPECT_GT(Body().Position().z - start.z, 3.f);
    EXPECT_GT(Body().Position().y - start.y, 1.f);
    EXPECT_LT(glm::distance(Car().Position(), car), 0.5f);

    Stroke(Key::Escape);
    EXPECT_FALSE(scene::Find<DroneController>());
    EXPECT_TRUE(Sees("Gas"));
}

TEST_F(Drone, StaysAboveTheGroundAtFullSpeed) {
    Preferences::SetInt(DroneHUD::SpeedPrefKey, 2);
    BeginDrive();
    // Long frames at the highest speed make the largest steps, the likeliest to end below the
    // ground.
    frameTime = 1. / 30.;
    Tap("Drone Mode").Press("Descend");
    EXPECT_FALSE(RunUntil([] { return Body().Position().y < 0.2f; }, 3));
    // Shows that the drone did come down, without which the check before it would prove nothing.
    EXPECT_LT(Body().Position().y, 3.f);
}

TEST_F(Drone, KeepsTheDrivingUiHiddenThroughAPauseAndReturnsToTheMainRig) {
    BeginDrive();
    // The drone starts from the free camera here, but leaving it must end at the main one.
    GoToStage(6);
    Tap("Drone Mode").Tap("pause").Tap("pause.resume");
    EXPECT_FALSE(Sees("Gas") || Sees("speedText"));
    Tap("drone.exit");
    EXPECT_TRUE(Sees("Gas") && Sees("speedText"));
    EXPECT_EQ(Eye().name, "Main Camera");
    EXPECT_FALSE(scene::Find<DroneController>());
}

}  // namespace
