/*
 * Checks how a watching device shows another player who leaves a car, walks and gets back in.
 * Messages are sent as the owner or as an intruder, Deliver brings them to the watcher, and
 * running time then lets the avatar move. The avatar is fed in two ways: by exit and enter calls,
 * which are buffered for late joiners, and by a stream of poses.
 */
#include "engine/scene/Animator.h"
#include "engine/scene/Time.h"
#include "game/onfoot/CarEnterExitController.h"
#include "game/onfoot/NetworkCharacterSync.h"
#include "game/onfoot/RemoteCharacterAnimator.h"
#include "game/online/NetworkSync.h"
#include "game/shell/session/GameManager.h"
#include "support/LogWatcher.h"
#include "support/RemoteCarRoom.h"

namespace {

using rooms::Values;

void BuildAvatar(Object& root) {
    root.Add<Animator>();
    root.Add<RemoteCharacterAnimator>();
}

void BuildCar(Object& root) {
    BuildRoomCarBody(root);
    root.Add<NetworkSync>();
    root.Add<CarEnterExitController>().seatedCharacter = root.AddChild("Driver");
    root.Add<NetworkCharacterSync>().remoteCharacterPrefab = {"Avatar", BuildAvatar};
}

/// The copy of a car whose owner, and an intruder, send whatever the test likes.
class RemoteOnFoot : public RemoteCarRoom {
protected:
    // BuildCar adds NetworkSync first and NetworkCharacterSync second, and this index, counted
    // from zero, fits the second.
    static constexpr uint8_t kOnFootSlice = 1;

    // The session is marked as multiplayer before the car is spawned, and the two references can
    // only be taken once the car exists.
    RemoteOnFoot() {
        auto& session = scene::NewObject("Session").Add<GameManager>();
        session.SetEnabled(false);
        session.IsMultiPlayer = true;
        SpawnRemoteCar({"Car", BuildCar});
        door = car->Get<CarEnterExitController>();
        sync = car->Get<NetworkCharacterSync>();
    }

    static rooms::request::Call Exit(Vec3 position, Quat rotation) {
        return {kCar, rooms::Target::OthersBuffered, "RPC_RemoteExitCar", {position, rotation}};
    }
    static rooms::request::Call Enter() { return {kCar, rooms::Target::OthersBuffered, "RPC_RemoteEnterCar", {}}; }

    // The values must stand in the order in which NetworkCharacterSync writes them: seat,
    // position, rotation, grounded and two more flags.
    void Stream(bool inCar, Vec3 position, Quat rotation = {1, 0, 0, 0}, bool grounded = true) {
        owner.Send(rooms::request::Stream{kCar, {{kOnFootSlice, {inCar, position, rotation, grounded, false, false}}}});
    }

    bool SeatShown() const { return door->seatedCharacter->IsActiveSelf(); }
    Object* Avatar() const { return sync->RemoteAvatar(); }

    Ref<CarEnterExitController> door;
    Ref<NetworkCharacterSync> sync;
};

TEST_F(RemoteOnFoot, OnlyTheOwnerGetsOutAndInAndTheDriverStaysOutAfterTheCarSettles) {
    // An exit from someone who does not own the car is logged once and creates no avatar.
    intruder.Send(Exit({3, 0, 0}, {1, 0, 0, 0}));
    Deliver();
    EXPECT_EQ(LogWatcher::Count("who does not own the car"), 1);
    EXPECT_FALSE(Avatar());

    // Before the car's own set-up, as on a late joiner's device.
    owner.Send(Exit({3, 0, 1}, {1, 0, 0, 0}));
    Deliver();
    // Long enough for the car's own set-up to run, which must not put the driver back in the seat.
    RunFor(1.5);
    EXPECT_FALSE(SeatShown());
    ASSERT_TRUE(Avatar());
    EXPECT_TRUE(Avatar()->IsActive());
    EXPECT_EQ(Avatar()->Position(), Vec3(3, 0, 1));

    intruder.Send(Enter());
    Deliver();
    EXPECT_FALSE(SeatShown());
    owner.Send(Enter());
    // The stream has to agree with the enter call, so it reports the driver as seated too.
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
    // No step follows, so the avatar must be in place as soon as the messages are handled.
    Deliver();
    const Object* avatar = watcher.FindView(kLateCar)->Get<NetworkCharacterSync>()->RemoteAvatar();
    ASSERT_TRUE(avatar);
    EXPECT_TRUE(avatar->IsActive());
    EXPECT_EQ(avatar->Position(), Vec3(12, 0, 1));
}

TEST_F(RemoteOnFoot, AnUnsoundPoseMovesNothingAndANearlyUnitRotationIsNormalised) {
    owner.Send(Exit({3, 0, 0}, {1, 0, 0, 0}));
    Deliver();
    // A rotation of length zero, one of length two, and two positions far off the map. Each is
    // sent as a call and as a stream, so both ways in have to refuse it.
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
    // Four refusals in a moment, told once.
    EXPECT_EQ(LogWatcher::Count("no pose on the map"), 1);
    EXPECT_LT(glm::distance(Avatar()->Position(), Vec3(3, 0, 0)), 1e-4f);

    // A length of 1.05 is close enough to be accepted, where 2 was refused, and it must come out
    // as 1. The second of running time lets the avatar reach its new place.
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
        // A tenth of a metre every 0.05 s is a walk of 2 m/s that ends at z = 4.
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
    // With time stopped a step lasts zero seconds, and a speed worked out by dividing by it would
    // not be finite. The avatar must also stay near z = 4 instead of jumping to the 6 just sent.
    EXPECT_TRUE(std::isfinite(Avatar()->Position().z));
    EXPECT_LT(Avatar()->Position().z, 4.5f);
    // The scale is set through a static call, so it is put back and does not carry over into later
    // tests.
    Time::SetScale(1.f);
}

}  // namespace
