/*
 * Sends cars through a speed camera's trigger in a networked room and checks who is flashed and
 * who is paid. A real room server runs inside the test, with one full client that owns a car and
 * one raw peer that only sends the messages of another player. Both cars are then thrown at the
 * camera in the client's own scene, so the two passes differ only in ownership. A separate test
 * runs the flash alone with game time stopped.
 */
#include "content/cars/CarSetup.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Ui.h"
#include "game/modes/points/SkarvelPointManager.h"
#include "game/modes/speedcamera/CameraFlasher.h"
#include "game/modes/speedcamera/SpeedCameraSecurity.h"
#include "game/online/AddressablePrefabPool.h"
#include "game/vehicle/Vehicle.h"
#include "net/rooms/View.h"
#include "server/rooms/RoomServer.h"
#include "support/AwaitNetwork.h"
#include "support/EngineTest.h"
#include "support/RawRoomPeer.h"
#include "support/RoomGuest.h"
#include "support/TestDriver.h"

namespace {

constexpr float kPassSpeed = 240.f / 3.6f;  ///< m/s, worth 100 points
constexpr float kTriggerZ = 0.f;

/// A car of a room, tagged as the game's cars are, on the pad.
void BuildCar(Object& root) {
    root.layer = Layer::Car;
    root.tag = "Player";
    root.Add<BoxCollider>(Vec3(1.7f, 1.f, 4.2f), Vec3(0.f, 0.8f, 0.f));
    // The front right wheel's place. The other three are this vector with the sign of x, z or both
    // turned, so the wheels stay symmetrical about the root.
    const Vec3 corner(0.75f, kStandardWheelRadius, 1.3f);
    root.AddChild("0LWheel", {corner * Vec3(-1, 1, 1)});
    root.AddChild("0RWheel", {corner});
    root.AddChild("1LWheel", {corner * Vec3(-1, 1, -1)});
    root.AddChild("1RWheel", {corner * Vec3(1, 1, -1)});
    FitCarSetup(root, "starter");
    root.Add<rooms::View>();
}

/// A speed camera across the pad, this player's car and another player's car in one room.
class SpeedCameraInARoom : public EngineTest {
protected:
    static constexpr rooms::ViewId kOtherCar = 2001;

    SpeedCameraInARoom() {
        TestDriver::BuildPad();
        Object& trigger = scene::NewObject("Speed Camera", {{0.f, 0.f, kTriggerZ}});
        trigger.layer = Layer::Trigger;
        trigger.Add<BoxCollider>(Vec3(12.f, 4.f, 2.f), Vec3(0.f, 2.f, 0.f)).SetTrigger(true);
        auto& camera = trigger.Add<SpeedCameraSecurity>();
        camera.cameraTransform = trigger.AddChild("Head", {{0.f, 5.f, 20.f}, math::Euler(0.f, 180.f, 0.f)});
        scene::NewObject("Flash").Add<CameraFlasher>();

        // The pool is handed over before connecting, because the other player's car arrives as the
        // name "Car" and is built from the template registered under it.
        const auto pool = std::make_shared<AddressablePrefabPool>();
        pool->RegisterPrefabs(std::vector<Template>{{"Car", BuildCar}});
        player.pool = pool;
        player.Connect();
        Await("the server", [&] { return player.IsReady(); });
        player.CreateRoom("Dunes");
        Await("the room", [&] { return player.InRoom(); });
        other.Join("Dunes");
        // The two cars stand at x = 4 and x = -4, far enough apart not to touch and both within
        // the trigger, which reaches 6 m to each side.
        other.Send(rooms::request::Spawn{kOtherCar, "Car", {4.f, 0.f, -40.f}, {1, 0, 0, 0}});
        other.Settle();
        AwaitNetwork(*this, [&] { return player.FindView(kOtherCar) != nullptr; });
        ownCar = player.Instantiate("Car", {{-4.f, 0.f, -40.f}});
        RunFor(1);
    }

    /// Sends the car at the camera from just short of it, and lets it through.
    void PassTheCamera(Object& car) {
        RigidBody& body = *car.Get<RigidBody>();
        // From 4 m short, the nose of the 4.2 m long body is at -1.9, still clear of the trigger
        // that begins at -1. The car therefore enters it while moving.
        body.SetPose({{car.Position().x, 0.f, kTriggerZ - 4.f}});
        body.SetVelocity({0.f, 0.f, kPassSpeed});
        // At 66.7 m/s this covers about 13 m, well past the far side of the trigger.
        RunFor(0.2);
        ASSERT_GT(car.Position().z, kTriggerZ + 2.f);
    }

    // Port 0 lets the system pick a free port. The server has to be declared before both clients,
    // which ask it for that port when they are built, and so it is also destroyed after them.
    rooms::RoomServer server{{.port = 0}};
    RoomGuest player{"player", fmt::format("127.0.0.1:{}", server.Port())};
    RawRoomPeer other{server.Port()};
    SkarvelPointManager& points = scene::NewManager<SkarvelPointManager>();
    Ref<Object> ownCar;
};

TEST_F(SpeedCameraInARoom, AnotherPlayersPassFlashesButPaysOnlyForTheOwnCar) {
    Object& otherCar = player.FindView(kOtherCar)->GetObject();
    ASSERT_FALSE(player.FindView(kOtherCar)->IsMine());
    PassTheCamera(otherCar);
    EXPECT_EQ(LogWatcher::Count("[SpeedCamera] Vehicle found: "), 1);
    EXPECT_EQ(LogWatcher::Count("[SpeedCamera] Conditions passed. FLASH!"), 1);
    // The pass was seen and flashed, once each in the log, but the points go to the owner of the
    // car alone.
    EXPECT_EQ(points.TotalPoints(), 0);

    RunFor(2);
    PassTheCamera(*ownCar);
    EXPECT_EQ(points.TotalPoints(), 100);
}

using Flash = EngineTest;

TEST_F(Flash, ItRunsItsCourseWhileTheGameIsPaused) {
    auto& canvas = ui::HudCanvas("Flash Canvas");
    auto& flasher = canvas.GetObject().Add<CameraFlasher>();
    flasher.flashImage = ui::Shape(canvas, Color::White().WithAlpha(0.f));
    Step();
    // With the scale at zero game time stands still, so a flash timed by it would never fade.
    Time::SetScale(0);
    flasher.ShowFlash();
    // The first look falls in the middle of the flash, the second half a second after its start,
    // when it must be over and fully transparent again.
    RunFor(0.06);
    EXPECT_TRUE(flasher.isFlashing);
    EXPECT_GT(flasher.flashImage->color.a, 0.1f);
    RunFor(0.44);
    EXPECT_FALSE(flasher.isFlashing);
    EXPECT_EQ(flasher.flashImage->color, Color::White().WithAlpha(0.f));
    // The scale is shared by the whole game, so it is put back.
    Time::SetScale(1);
}

}  // namespace
