/*
 * Checks what the player touches and sees while driving: pedals and keys, speed and gear, the
 * respawn button, the mode screens and the minimap. Inputs are pressed through PadDrive or the
 * input feed and read back from the vehicle after a frame, while the HUD is read by its object
 * names and texts. Many tests hide, pause or delay something in between, because controls and
 * icons must neither stick nor be lost when that happens.
 */
#include <gmock/gmock.h>

#include "engine/input/InputFeed.h"
#include "engine/math/Rotation.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"
#include "game/carsystems/stability/CarStabilizer.h"
#include "game/common/EventHandler.h"
#include "game/common/settings/UnitsManager.h"
#include "game/driverview/drone/DroneEvents.h"
#include "game/driverview/hud/HideOwnNameLocal.h"
#include "game/driverview/hud/ModeUIManager.h"
#include "game/driverview/hud/RespawnLimit.h"
#include "game/driverview/minimap/MiniMapController.h"
#include "game/driverview/minimap/MiniMapEnterExitBridge.h"
#include "game/driverview/minimap/MiniMapTrackable.h"
#include "game/online/LobbyManager.h"
#include "game/shell/session/GameManager.h"
#include "game/shell/settings/GarageSettingsManager.h"
#include "game/vehicle/Vehicle.h"
#include "support/LogWatcher.h"
#include "support/PadDrive.h"

using testing::ElementsAre;

namespace {

class Controls : public testing::Test, public PadDrive {
protected:
    /// Gas, brake, steering and handbrake, as the car gets them.
    std::array<float, 4> Inputs() {
        // Touches and keys reach the vehicle with the next frame, so one has to pass before
        // reading.
        Step();
        const Durvane::StandardInput& stage = Vehicle().getStandardInput();
        return {stage.getEngineRawInput(), stage.getBrakeRawInput(), stage.getSteerRawInput(),
                stage.getHandbrakeInput() ? 1.f : 0.f};
    }
};

class Hud : public testing::Test, public PadDrive {};

class MiniMap : public Hud {
protected:
    /// Where an icon is on the screen, from the map's centre, in radii of the map.
    static Vec2 Spot(const char* icon) {
        const Rect map = scene::FindObject("Minimap")->Get<RectTransform>()->ScreenRect();
        const Vec2 centre = scene::FindObject(icon)->Get<RectTransform>()->LocalToScreen({});
        // Half the map's width is its radius, so (0, 1) is the top of the rim.
        return (centre - map.Center()) / (map.width / 2.f);
    }
};

TEST_F(Controls, ThreeFingersDriveAtOnce) {
    BeginDrive();
    Press("Gas").RunFor(2);
    Press("Steer Right").Press("Handbrake");
    EXPECT_THAT(Inputs(), ElementsAre(1, 0, 1, 1));
    RunFor(0.5);
    EXPECT_GT(math::Yaw(Car().Forward()), 5.f);

    // The right button is still held, and left and right together cancel to zero. Once the right
    // one is let go, the left one alone counts.
    Release("Handbrake").Press("Steer Left");
    EXPECT_THAT(Inputs(), ElementsAre(1, 0, 0, 0));
    Release("Steer Right").Release("Gas").Press("Brake");
    EXPECT_THAT(Inputs(), ElementsAre(0, 1, -1, 0));
}

TEST_F(Controls, KeysDriveAlongWithFingersButNotWhileTheControlsAreTakenAway) {
    BeginDrive();
    // The keys are held down through the test, which is what the switch of the controls below
    // relies on.
    for (const Key key : {Key::W, Key::Left, Key::Space}) input::feed::KeyDown(key);
    Press("Brake");
    EXPECT_THAT(Inputs(), ElementsAre(1, 1, -1, 1));
    Release("Brake");
    input::feed::KeyUp(Key::Space);
    RunFor(2);
    EXPECT_GT(Vehicle().getVelocitySize(), 2.f);

    EventHandler::OnControlsToggle.Raise(false);
    EXPECT_THAT(Inputs(), ElementsAre(0, 0, 0, 0));
    EventHandler::OnControlsToggle.Raise(true);
    // Nothing was pressed anew: keys that are still down count again as soon as the controls are
    // back.
    EXPECT_THAT(Inputs(), ElementsAre(1, 0, -1, 0));
}

TEST_F(Controls, APedalThatIsHiddenUnderAFingerDoesNotStick) {
    BeginDrive();
    Press("Gas").Tap("pause");
    EXPECT_FALSE(Sees("Gas") || Sees("speedText"));
    // The finger leaves while the pedal is hidden, so the pedal may not hear of it. The gas must
    // be off all the same when the pedals return.
    Release("Gas").Tap("pause.resume");
    EXPECT_TRUE(Sees("Gas") && Sees("speedText"));
    EXPECT_THAT(Inputs(), ElementsAre(0, 0, 0, 0));
}

TEST_F(Controls, ACarThatArrivesLateStillGetsButtonsHudAndMap) {
    // Starts the drive without a car. The warning must come once in two seconds, not in each
    // frame.
    BeginDrive(false);
    RunFor(2);
    EXPECT_EQ(LogWatcher::Count("[MobileInput] Vehicle is not assigned."), 1);
    EXPECT_FALSE(Sees("Gas"));

    session->SetEnabled(true);
    RunFor(0.7);
    SpeedUpTo(20.f);
    // The text is a whole number, so a car just at 20 km/h may show 19.
    EXPECT_GE(std::stoi(TextOf("speedText")), 19);
    EXPECT_EQ(scene::Find<MiniMapController>()->player, &Car());
}

TEST_F(Hud, ShowsSpeedGearAndTheChosenUnit) {
    BeginDrive();
    // Braking on from a standstill puts the car into reverse.
    Press("Brake").RunFor(2);
    EXPECT_EQ(TextOf("gearText"), "R");
    Release("Brake");

    SpeedUpTo(50.f);
    RunFor(1);
    EXPECT_EQ(TextOf("speedUnitText"), "KM/H");
    EXPECT_NEAR(std::stof(TextOf("speedText")), Vehicle().getKMHSpeed(), 2.f);

    Preferences::SetInt(UnitsManager::kUnitsKey, static_cast<int>(Units::MPH));
    Step();
    EXPECT_EQ(TextOf("speedUnitText"), "MPH");
    // 50 km/h should read about 31 in miles.
    EXPECT_NEAR(std::stof(TextOf("speedText")), Vehicle().getKMHSpeed() * 0.621f, 2.f);
}

TEST_F(Hud, TheRespawnButtonRightsAnOverturnedCar) {
    BeginDrive();
    // The button is not there to tap while the car stands on its wheels.
    EXPECT_ANY_THROW(Tap("Respawn - Button"));
    Car().Get<CarStabilizer>()->SetEnabled(false);  // else it rights the car by itself
    session->ResetAndTeleportCar({{30.f, 2.f, 0.f}, math::Euler(0.f, 0.f, 180.f)});
    Step(2);
    Tap("Respawn - Button").RunFor(1);
    EXPECT_GT(Car().Up().y, 0.95f);
    // The car was turned over 30 m away, so being near the origin shows that it was also taken
    // back.
    EXPECT_LT(math::Length(Car().Position()), 2.f);
    EXPECT_ANY_THROW(Tap("Respawn - Button"));
}

TEST(RespawnLimit, WaitsForACarThatIsStuckOrOnItsSide) {
    struct Phase {
        float upDot, speed, throttle, seconds;
        bool allowed;
    };
    // All phases run through one RespawnLimit, so their order matters. Full throttle without speed
    // has to last about 2 s: 1.9 is too short, and 0.2 more is enough. Half a second off the
    // throttle does not clear that time, or the next 0.6 s could not be enough. Lying at 0.7 does
    // not start the wait for a car on its side even in 3 s, but once 0.6 has started it, 0.7 keeps
    // it going: 0.3 + 0.2 s. At 0.8 it is over.
    const Phase phases[] = {
        {1.f, 0.f, 0.1f, 5.f, false},  {1.f, 1.f, 1.f, 1.9f, false}, {1.f, 1.f, 1.f, 0.2f, true},
        {1.f, 1.f, 0.f, 0.5f, false},  {1.f, 1.f, 1.f, 0.6f, true},  {0.7f, 9.f, 0.f, 3.f, false},
        {0.6f, 9.f, 0.f, 0.3f, false}, {0.7f, 9.f, 0.f, 0.2f, true}, {0.8f, 9.f, 0.f, 0.1f, false},
    };
    RespawnLimit limit;
    // The phase must be a reference, because its address gives its index in the message.
    for (const Phase& phase : phases) {
        EXPECT_EQ(limit.AllowsRespawn(phase.upDot, phase.speed, phase.throttle, phase.seconds), phase.allowed)
            << "phase " << &phase - phases;
    }
}

TEST_F(Hud, ModeRootsFollowThePlayModeAndTheDriftPointsSetting) {
    BeginDrive();
    ModeUIManager& modes = *slots.modes;
    const auto shown = [&] {
        return std::array{modes.freeRoamRoot->IsActive(), modes.multiplayerRoot->IsActive(),
                          modes.tireChallengeRoot->IsActive(), slots.driftPoints->IsActive()};
    };
    EXPECT_THAT(shown(), ElementsAre(true, false, false, true));
    GarageSettingsManager::DriftPointsChanged.Raise(false);
    EXPECT_THAT(shown(), ElementsAre(true, false, false, false));

    LobbyManager::isSolo = false;
    LobbyManager::isTireChallenge = true;
    // The mode flags are plain variables and announce nothing, so the screens have to be told to
    // look again.
    modes.ApplyModeRootVisibility();
    EXPECT_THAT(shown(), ElementsAre(false, false, true, false));
    LobbyManager::isMultiplayer = true;
    modes.ApplyModeRootVisibility();
    // The tire challenge flag is still set, so this also shows that multiplayer goes before it.
    EXPECT_THAT(shown(), ElementsAre(false, true, false, true));
}

TEST_F(Hud, AButtonFiresOnceHoweverOftenItWasHidden) {
    BeginDrive();
    int presses = 0;
    EventHandler::OnExitCarPressed.Add(*session, [&] { ++presses; });
    EventHandler::OnReplayStart.Add(*session, [&] { ++presses; });
    DroneEvents::OnEnterDrone.Add(*session, [&] { ++presses; });
    // The buttons are hidden and shown twice over. A handler added on each showing and not taken
    // off would make the count below higher than one for each button.
    Tap("pause").Tap("pause.resume");
    slots.modes->SetEnabled(false);
    slots.modes->SetEnabled(true);

    // Each of them hides the buttons.
    const Ref<Button> replay = scene::FindObject("Replay")->Get<Button>();
    // Both buttons are looked up before the first click, since that click hides them.
    const Ref<Button> drone = scene::FindObject("Drone Mode")->Get<Button>();
    replay->Click();
    drone->Click();
    slots.modes->ExitButton->Click();
    EXPECT_EQ(presses, 3);
    EXPECT_FALSE(slots.inCar->IsActiveSelf());
}

TEST_F(Hud, ANameTagWithoutANetworkViewIsThePlayersOwn) {
    Object& tag = scene::NewObject("Tag");
    tag.Add<HideOwnNameLocal>().nameplateRoot = tag.AddChild("Plate");
    Step();
    EXPECT_FALSE(tag.Child(0)->IsActive());
}

TEST_F(MiniMap, TurnsWithTheCarAndPinsFarIconsToTheRim) {
    BeginDrive();
    scene::Find<MiniMapController>()->SetWorldRange(50.f);
    // A yaw of 90 degrees turns the car towards +x, so on the map +x is up and +z is to the left.
    session->ResetAndTeleportCar({{0.f, 0.f, 0.f}, math::Euler(0.f, 90.f, 0.f)});
    auto& near = scene::NewObject("Near", {{25.f, 0.f, 0.f}}).Add<MiniMapTrackable>();
    scene::NewObject("Far", {{0.f, 0.f, 500.f}}).Add<MiniMapTrackable>();
    RunFor(3);

    // 25 m ahead with a range of 50 m is half a radius up from the centre.
    EXPECT_LT(math::Distance(Spot("Icon_Near"), {0.f, 0.5f}), 0.02f);
    // 500 m is far outside the range, so the icon is held just inside the rim, on the left, and
    // its own upward direction points outwards.
    EXPECT_NEAR(Spot("Icon_Far").x, -0.86f, 0.02f);
    const auto* far = scene::FindObject("Icon_Far")->Get<RectTransform>();
    const Vec2 pointing = math::Normalize(far->LocalToScreen({0.f, 1.f}) - far->LocalToScreen({}));
    EXPECT_LT(math::Distance(pointing, {-1.f, 0.f}), 0.02f);

    near.SetEnabled(false);
    EXPECT_FALSE(scene::FindObject("Icon_Near"));
}

TEST_F(MiniMap, MovesItsRoadPictureWithTheIconsAndDrawsItAgainNearItsEdgeOrOnceInAWhile) {
    BeginDrive();
    const Camera& camera = *scene::Find<MiniMapController>()->envCamera;
    // The picture's centre in the same units as Spot, so that the two can be compared directly.
    const auto pictureSpot = [] {
        const Rect map = scene::FindObject("Minimap")->Get<RectTransform>()->ScreenRect();
        const Vec2 centre = scene::FindObject("MinimapBackground")->Get<RectTransform>()->LocalToScreen({});
        return (centre - map.Center()) / (map.width / 2.f);
    };
    session->ResetAndTeleportCar({{0.f, 0.f, 0.f}, math::Euler(0.f, 90.f, 0.f)});
    Step(2);
    const Vec3 drawnAt = camera.GetObject().Position();
    EXPECT_LT(math::Distance(Vec2(drawnAt.x, drawnAt.z), Vec2(Car().Position().x, Car().Position().z)), 1.f);
    // A marker at the point the picture was drawn round. Its icon is placed by the map's icon
    // code, independently of the picture.
    scene::NewObject("Drawn", {drawnAt}).Add<MiniMapTrackable>();

    // 60 m on and turned: the picture is kept, and the point it was drawn round is still under that point's icon.
    session->ResetAndTeleportCar({{60.f, 0.f, 0.f}, math::Euler(0.f, 0.f, 0.f)});
    RunFor(1);
    EXPECT_FALSE(camera.drawsEveryFrame);
    EXPECT_EQ(camera.GetObject().Position(), drawnAt);
    // Makes sure that the picture has really moved, or the match with the icon could be two points
    // at the centre.
    EXPECT_GT(math::Length(pictureSpot()), 0.2f);
    EXPECT_LT(math::Distance(pictureSpot(), Spot("Icon_Drawn")), 0.01f);

    // Standing, it is drawn again now and then, for the light, settings and scenery that change under a parked car.
    RunFor(2);
    const Vec3 redrawnAt = camera.GetObject().Position();
    EXPECT_LT(math::Distance(Vec2(redrawnAt.x, redrawnAt.z), Vec2(Car().Position().x, Car().Position().z)), 1.f);

    // 100 m on, the map would run off the picture's edge: it is drawn anew round the car.
    session->ResetAndTeleportCar({{0.f, 0.f, 100.f}, math::Euler(0.f, 0.f, 0.f)});
    Step(2);
    // The car went 100 m along z from near the first drawing, so a camera that has followed it is
    // over 90 m away.
    EXPECT_GT(math::Distance(camera.GetObject().Position(), drawnAt), 90.f);
    EXPECT_LT(math::Length(pictureSpot()), 0.01f);
}

TEST_F(Hud, ACarMarkerBeforeAnyMapIsLeftAlone) {
    Object& early = scene::NewObject("Early");
    early.Add<MiniMapTrackable>();
    early.Add<MiniMapEnterExitBridge>();
    Step();
    // With no map in the scene the marker must get through its frame and stay unshown.
    EXPECT_FALSE(early.Get<MiniMapTrackable>()->isVisible);
}

TEST_F(MiniMap, FollowsTheDriverOnFootAndMarksTheParkedCar) {
    BeginDrive();
    const std::string carIcon = "Icon_" + Car().name;
    const auto showsCar = [&] {
        Step(2);
        const Object* icon = scene::FindObject(carIcon);
        // The icon may be missing or just switched off, and both count as not shown.
        return icon && icon->Get<Picture>()->IsEnabled();
    };
    // While the player drives, the car is the centre of the map and needs no icon.
    EXPECT_FALSE(showsCar());
    // The driver stands 40 m along +z from the car and the map now follows him, so the car's icon
    // has to lie below the centre.
    Car().Get<MiniMapEnterExitBridge>()->ApplyOutOfCarState(&scene::NewObject("Driver", {{0.f, 0.f, 40.f}}));
    ASSERT_TRUE(showsCar());
    EXPECT_LT(Spot(carIcon.c_str()).y, -0.1f);
    EventHandler::OnEnterCarPressed.Raise();
    EXPECT_FALSE(showsCar());
}

}  // namespace
