/*
 * Plays through the change between driving and walking: when the driver may leave, what screen,
 * camera and map show afterwards, how keys move the person, and how the car is entered again. The
 * tests act mostly through the buttons and keys of a PadDrive session and read the outcome from
 * the car's CarEnterExitController and from CharacterControllerManager, which holds the current
 * person. Those that leave the car first let its set-up finish.
 */
#include <gmock/gmock.h>

#include "engine/audio/AudioListener.h"
#include "engine/input/InputFeed.h"
#include "engine/math/Rotation.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Picture.h"
#include "engine/ui/widgets/Button.h"
#include "game/driverview/cameras/CameraHandler.h"
#include "game/driverview/hud/ModeUIManager.h"
#include "game/driverview/minimap/MiniMapController.h"
#include "game/driverview/minimap/MiniMapTrackable.h"
#include "game/onfoot/CarEnterExitController.h"
#include "game/onfoot/CharacterControllerManager.h"
#include "game/onfoot/NetworkCharacterSync.h"
#include "game/shell/session/GameManager.h"
#include "game/vehicle/Vehicle.h"
#include "support/PadDrive.h"

namespace {

class OnFoot : public testing::Test, public PadDrive {
protected:
    /// Waits for the car's own set-up, a second into the drive.
    void Settle() { RunFor(0.5); }

    void GetOut() {
        Settle();
        Tap("Exit Car");
    }

    CarEnterExitController& Door() const { return *Car().Get<CarEnterExitController>(); }
    static Object& Person() { return *CharacterControllerManager::Instance()->CurrentCharacter(); }
    static Object& OnFootCamera() { return *CharacterControllerManager::Instance()->TPSCamera; }

    /// The rigs that show the picture.
    std::vector<std::string> ActiveCameras() const {
        std::vector<std::string> names;
        // A rig is known by its AudioListener. The names are sorted because the lists are compared
        // as a whole, and the order of the search should not matter.
        for (const AudioListener* listener : scene::FindAll<AudioListener>())
            names.push_back(listener->GetObject().name);
        std::ranges::sort(names);
        return names;
    }

    // Puts the person on the car's left, turned as the car is, at an exact distance. The step
    // afterwards lets the buttons react to the new distance.
    void PlacePersonAt(float metresFromCar) {
        const Pose car = Car().WorldPose();
        Person().Get<CharacterController>()->Teleport({car.position - car.Right() * metresFromCar, car.rotation});
        Step();
    }
};

TEST_F(OnFoot, TheCarCanBeLeftOnlyWhenSlowAndUpright) {
    BeginDrive();
    Settle();
    struct Case {
        float kmh;
        float tilt;
        bool leaves;
    };
    // The limits are 5 km/h and 45 degrees, both still allowed and both counted in either
    // direction.
    for (const auto [kmh, tilt, leaves] : {Case{4.99f, 44.9f, true},
                                           {-4.99f, 0.f, true},
                                           {5.f, 45.f, true},
                                           {0.f, -45.f, true},
                                           {5.1f, 0.f, false},
                                           {-5.1f, 0.f, false},
                                           {0.f, 46.f, false}}) {
        SCOPED_TRACE(fmt::format("{} km/h, tilted {} degrees", kmh, tilt));
        auto& body = *Vehicle().getBody();
        body.SetRotation(math::Euler(0.f, 0.f, tilt));
        // Speeds are given in km/h and the body takes metres a second, so 5.1 becomes about 1.42.
        // No step runs before the check, so physics cannot alter the speed or the tilt.
        body.SetVelocity(body.Rotation() * math::kForward * (kmh / 3.6f));
        EXPECT_EQ(Door().CanExit(), leaves);
    }
    // 8 m/s is 28.8 km/h, far above the limit. The button stays in view but cannot be used.
    Vehicle().getBody()->SetVelocity(math::kForward * 8.f);
    Step();
    EXPECT_TRUE(slots.modes->ExitButton->GetObject().IsActive());
    EXPECT_FALSE(slots.modes->ExitButton->IsInteractable());
}

TEST_F(OnFoot, GettingOutLeavesTheCarWhereItStandsAndHandsTheScreenToThePerson) {
    BeginDrive();
    Settle();
    // The gas stays pressed until the end of the test, so that getting out has to cut the car off
    // from a pedal still held. Just over 2 km/h is rolling, yet slow enough to leave.
    Press("Gas").Await("the car to roll", [&] { return Vehicle().getKMHSpeed() > 2.f; });
    const std::vector<std::string> driving = ActiveCameras();
    Tap("Exit Car");
    const Vec3 parked = Car().Position();
    RunFor(2);

    EXPECT_LT(glm::distance(Car().Position(), parked), 0.15f) << "the held gas drove it on";
    EXPECT_EQ(Vehicle().getStandardInput().getEngineFinalInput(), 0.f);
    const Vec3 fromCar = Person().Position() - Car().Position();
    // A negative share along the car's right means that the person stands on its left.
    EXPECT_LT(math::Dot(fromCar, Car().Right()), -0.9f) << "not beside the driver's door";
    EXPECT_LT(glm::length(fromCar), 2.f);
    EXPECT_TRUE(Sees("Jump") && Sees("Sprint") && Sees("Joystick"));
    EXPECT_FALSE(Sees("Gas") || Sees("Camera") || Sees("Exit Car"));
    EXPECT_THAT(ActiveCameras(), testing::ElementsAre("TPS Camera"));
    EXPECT_EQ(driving.size(), 1u);

    const auto* map = scene::Find<MiniMapController>();
    // The map now follows the person, while the car left behind gets a marker and an icon of its
    // own.
    EXPECT_EQ(map->player.Get(), &Person());
    const auto& marker = *Car().Get<MiniMapTrackable>();
    EXPECT_TRUE(marker.isVisible);
    EXPECT_EQ(marker.appearance.Icon.icon, "directions_car");
    const Object* icon = scene::FindObject("Icon_" + Car().name);
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->IsActive() && icon->Get<Picture>()->IsEnabled());
    Release("Gas");
}

TEST_F(OnFoot, KeysWalkAndSprintOnlyWhileTheControlsShow) {
    BeginDrive();
    GetOut();
    const Vec3 start = Person().Position();
    input::feed::KeyDown(Key::W);
    RunFor(1);
    const float walked = math::Distance(Person().Position(), start);
    EXPECT_GT(walked, 1.4f);
    EXPECT_LT(walked, 2.1f);
    // W is still down, so Shift turns the walk into a sprint; the speed is read after a second of
    // it.
    input::feed::KeyDown(Key::LeftShift);
    RunFor(1);
    EXPECT_NEAR(glm::length(Person().Get<CharacterController>()->Velocity()), 5.335f, 0.2f);
    input::feed::KeyUp(Key::LeftShift);

    // The controls are hidden with W still held. The person gets half a second to come to rest and
    // must then stay within a centimetre.
    session->HideControls();
    RunFor(0.5);
    const Vec3 held = Person().Position();
    RunFor(0.5);
    EXPECT_FALSE(Sees("Jump"));
    EXPECT_LT(math::Distance(Person().Position(), held), 0.01f);
    session->ShowControls();
    EXPECT_TRUE(Sees("Jump"));
    input::feed::KeyUp(Key::W);
}

TEST_F(OnFoot, GettingBackInWorksWithinThreeMetresAndBringsBackTheCameraInUse) {
    BeginDrive();
    Settle();
    auto& cameras = *scene::Find<CameraHandler>();
    for (const bool free : {false, true}) {
        SCOPED_TRACE(free ? "free camera" : "chase camera");
        // SwitchControls is repeated until the free camera is the active one. The second pass
        // starts seated again, as the first one ended in the car.
        if (free) {
            while (!cameras.freeCamera->IsActiveSelf()) cameras.SwitchControls();
        }
        const std::vector<std::string> driving = ActiveCameras();
        for (int round = 0; round < 2; ++round) {
            Tap("Exit Car");
            PlacePersonAt(3.01f);
            EXPECT_FALSE(Sees("Enter Car"));
            // The direct call skips the hidden button and shows that EnterCar keeps the three
            // metre limit itself.
            Door().EnterCar();
            EXPECT_FALSE(Door().isPlayerInCar);

            PlacePersonAt(2.99f);
            ASSERT_TRUE(Sees("Enter Car"));
            // The button takes its tap over the look area, and E does as the button does.
            round == 0 ? Tap("Enter Car") : Stroke(Key::E);
            EXPECT_TRUE(Door().isPlayerInCar);
            EXPECT_FALSE(Person().IsActive());
            EXPECT_TRUE(Sees("Gas") && Sees("Exit Car"));
            EXPECT_FALSE(Sees("Jump"));
            // The camera that comes back must be the one in use before getting out, not a default.
            EXPECT_EQ(ActiveCameras(), driving);
        }
    }
}

TEST_F(OnFoot, PoliceCarsGetAnOfficerAndOtherCarsAMan) {
    BeginDrive();
    auto& manager = *CharacterControllerManager::Instance();
    for (const auto& [index, name] :
         {std::pair{18, "Police On Foot"}, {19, "Police On Foot"}, {20, "Civilian On Foot"}, {0, "Civilian On Foot"}}) {
        // Each call replaces the person, and the car's door must point to the new one. The count
        // after the loop includes inactive objects, so an old person that was only hidden would be
        // found.
        manager.InitializeCharacter(index, Car());
        EXPECT_EQ(Person().name, name) << index;
        EXPECT_EQ(Door().tpsCharacter.Get(), &Person());
    }
    EXPECT_EQ(scene::FindAll<CharacterController>(Search::IncludeInactive).size(), 1u);
}

TEST_F(OnFoot, TheCarsSetUpLiftsNoHoldOfAMode) {
    BeginDrive();
    // The hold is placed before the car's set-up ends. The set-up may lift only its own, so the
    // input stays off until "countdown" itself is released.
    Vehicle().getStandardInput().hold("countdown");
    Settle();
    EXPECT_FALSE(Vehicle().getStandardInput().isActive());
    Vehicle().getStandardInput().release("countdown");
    EXPECT_TRUE(Vehicle().getStandardInput().isActive());
}

TEST_F(OnFoot, WhileSeatedTheStreamCarriesNoPose) {
    BeginDrive();
    Settle();
    rooms::Values stream;
    Car().Get<NetworkCharacterSync>()->WriteStream(stream);
    // The seat flag is true, and position, rotation and the three flags hold neutral values
    // instead of the person's real pose.
    EXPECT_EQ(stream, (rooms::Values{true, Vec3(0.f), Quat(1, 0, 0, 0), false, false, false}));
}

}  // namespace
