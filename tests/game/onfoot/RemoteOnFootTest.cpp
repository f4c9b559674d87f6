#include "content/cars/CarSetup.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Time.h"
#include "game/onfoot/CarEnterExitController.h"
#include "game/onfoot/NetworkCharacterSync.h"
#include "game/onfoot/RemoteCharacterAnimator.h"
#include "game/online/AddressablePrefabPool.h"
#include "game/online/NetworkSync.h"
#include "game/shell/session/GameManager.h"
#include "server/rooms/RoomServer.h"
#include "support/AwaitNetwork.h"
#include "support/EngineTest.h"
#include "support/LogWatcher.h"
#include "support/RawRoomPeer.h"
#include "support/RoomGuest.h"
#include "support/TestDriver.h"

namespace {

using rooms::Values;

void BuildAvatar(Object& root) {
    root.Add<Animator>();
    root.Add<RemoteCharacterAnimator>();
}

void BuildCar(Object& root) {
    Object& chassis = TestDriver::BuildChassis(root.WorldPose());
    for (Object* wheel : std::vector(chassis.Children())) wheel->SetParent(&root);
    chassis.Destroy();
    FitCarSetup(root, "starter");
    root.Add<rooms::View>();
    root.Add<NetworkSync>();
    root.Add<CarEnterExitController>().seatedCharacter = root.AddChild("Driver");
    root.Add<NetworkCharacterSync>().remoteCharacterPrefab = {"Avatar", BuildAvatar};
}

/// A watcher in a room, and the copy of a car whose owner, and an intruder, send whatever the test likes.
class RemoteOnFoot : public EngineTest {
protected:
    static constexpr rooms::ViewId kCar = 2001;
    static constexpr uint8_t kOnFootSlice = 1;

    RemoteOnFoot() {
        TestDriver::BuildPad();
        auto& session = scene::NewObject("Session").Add<GameManager>();
        session.SetEnabled(false);
        session.IsMultiPlayer = true;

        const auto pool = std::make_shared<AddressablePrefabPool>();
        pool->RegisterPrefabs(std::vector<Template>{{"Car", BuildCar}});
        watcher.pool = pool;
        watcher.Connect();
        Await("the server", [&] { return watcher.IsReady(); });
        watcher.CreateRoom("Dunes");
        Await("the room", [&] { return watcher.InRoom(); });
        owner.Join("Dunes", "owner");
        intruder.Join("Dunes", "intruder");
        owner.Send(rooms::request::Spawn{kCar, "Car", {0, 0, 0}, {1, 0, 0, 0}});
        Deliver();
        Object& car = watcher.FindView(kCar)->GetObject();
        door = car.Get<CarEnterExitController>();
        sync = car.Get<NetworkCharacterSync>();
    }

    static rooms::request::Call Exit(Vec3 position, Quat rotation) {
        return {kCar, rooms::Target::OthersBuffered, "RPC_RemoteExitCar", {position, rotation}};
    }
    static rooms::request::Call Enter() { return {kCar, rooms::Target::OthersBuffered, "RPC_RemoteEnterCar", {}}; }

    void Stream(bool inCar, Vec3 position, Quat rotation = {1, 0, 0, 0}, bool grounded = true) {
        owner.Send(rooms::request::Stream{kCar, {{kOnFootSlice, {inCar, position, rotation, grounded, false, false}}}});
    }

    /// Returns once the watcher has had all that the owner and the intruder sent.
    void Deliver() {
        const std::string mark = std::to_string(++marks);
        intruder.Settle();
        owner.Send(rooms::request::SetPlayer{mark});
        owner.Settle();
        AwaitNetwork(*this, [&] {
            for (const auto& player : watcher.CurrentRoom()->players)
                if (player->nickname == mark) return true;
            return false;
        });
    }

    bool SeatShown() const { return door->seatedCharacter->IsActiveSelf(); }
    Object* Avatar() const { return sync->RemoteAvatar(); }

    rooms::RoomServer server{{.port = 0}};
    RoomGuest watcher{"watcher", fmt::format("127.0.0.1:{}", server.Port())};
    RawRoomPeer owner{server.Port()};
    RawRoomPeer intruder{server.Port()};
    Ref<CarEnterExitController> door;
    Ref<NetworkCharacterSync> sync;
    int marks = 0;
};

TEST_F(RemoteOnFoot, OnlyTheOwnerGetsOutAndInAndTheDriverStaysOutAfterTheCarSettles) {
    intruder.Send(Exit({3, 0, 0}, {1, 0, 0, 0}));
    Deliver();
    EXPECT_EQ(LogWatcher::Count("who does not own the car"), 1);
    EXPECT_FALSE(Avatar());

    // Before the car's own set-up, as on a late joiner's device.
    owner.Send(Exit({3, 0, 1}, {1, 0, 0, 0}));
    Deliver();
    RunFor(1.5);
    EXPECT_FALSE(SeatShown());
    ASSERT_TRUE(Avatar());
    EXPECT_TRUE(Avatar()->IsActive());
    EXPECT_EQ(Avatar()->Position(), Vec3(3, 0, 1));

    intruder.Send(Enter());
    Deliver();
    EXPECT_FALSE(SeatShown());
    owner.Send(Enter());
    Stream(true, {0, 0, 0});
    Deliver();
    Step();
    EXPECT_TRUE(SeatShown());
    EXPECT_FALSE(Avatar()->IsActive());
}

TEST_F(RemoteOnFoot, AnExitThatArrivesWithTheCarPlacesTheAvatarAtOnce) {
    // A late joiner hears of the car and of the buffered exit in one go, before the car has run a frame.
    constexpr rooms::ViewId kLateCar = kCar + 1;
    owner.Send(rooms::request::Spawn{kLateCar, "Car", {10, 0, 0}, {1, 0, 0, 0}});
    owner.Send(rooms::request::Call{
        kLateCar, rooms::Target::OthersBuffered, "RPC_RemoteExitCar", {Vec3(12, 0, 1), Quat(1, 0, 0, 0)}});
    Deliver();
    const Object* avatar = watcher.FindView(kLateCar)->Get<NetworkCharacterSync>()->RemoteAvatar();
    ASSERT_TRUE(avatar);
    EXPECT_TRUE(avatar->IsActive());
    EXPECT_EQ(avatar->Position(), Vec3(12, 0, 1));
}

TEST_F(RemoteOnFoot, AnUnsoundPoseMovesNothingAndANearlyUnitRotationIsNormalised) {
    owner.Send(Exit({3, 0, 0}, {1, 0, 0, 0}));
    Deliver();
    const std::pair<Vec3, Quat> forgeries[] = {{{3, 0, 0}, {0, 0, 0, 0}},
                                               {{3, 0, 0}, {2, 0, 0, 0}},
                                               {{2e5f, 0, 0}, {1, 0, 0, 0}},
                                               {{0, -1e6f, 0}, {1, 0, 0, 0}}};
    for (const auto& [position, rotation] : forgeries) {
        owner.Send(Exit(position, rotation));
        Stream(false, position, rotation);
    }
    Deliver();
    RunFor(0.5);
    EXPECT_EQ(LogWatcher::Count("no pose on the map"), 4);
    EXPECT_LT(glm::distance(Avatar()->Position(), Vec3(3, 0, 0)), 1e-4f);

    Stream(false, {4, 0, 0}, {1.05f, 0, 0, 0});
    Deliver();
    RunFor(1);
    EXPECT_LT(glm::distance(Avatar()->Position(), Vec3(4, 0, 0)), 0.01f);
    EXPECT_NEAR(glm::length(Avatar()->Rotation()), 1.f, 1e-5f);
}

TEST_F(RemoteOnFoot, TheAvatarWalksWhereTheStreamSaysAndKeepsItsPoseWhileTimeStands) {
    owner.Send(Exit({0, 0, 2}, {1, 0, 0, 0}));
    Deliver();
    for (int step = 1; step <= 20; ++step) {
        Stream(false, {0, 0, 2 + 0.1f * step});
        Deliver();
        RunFor(0.05);
    }
    const auto& animator = *Avatar()->Get<Animator>();
    EXPECT_GT(animator.GetFloat("Speed"), 1.f);
    EXPECT_EQ(animator.GetFloat("MotionSpeed"), 1.f);
    EXPECT_TRUE(animator.GetBool("Grounded"));

    Time::SetScale(0.f);
    const float speed = animator.GetFloat("Speed");
    Stream(false, {0, 0, 6});
    Deliver();
    Step(5);
    EXPECT_EQ(animator.GetFloat("Speed"), speed);
    EXPECT_TRUE(std::isfinite(Avatar()->Position().z));
    EXPECT_LT(Avatar()->Position().z, 4.5f);
    Time::SetScale(1.f);
}

}  // namespace
