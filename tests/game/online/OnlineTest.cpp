/*
 * Checks how a remote car follows the snapshots its owner sends, and how identity, pooling, the
 * remembered room and number reading behave around that. A car test builds a snapshot with the
 * car's own clock, sends it as the owner through Stream, then calls Deliver and runs frames before
 * it looks at the body. The remaining tests need only the engine fixture and work on state that
 * outlives one object, such as the clock, the preferences and the local player.
 */
#include "engine/core/Clock.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Preferences.h"
#include "game/online/AddressablePrefabPool.h"
#include "game/online/MultiplayerManager.h"
#include "game/online/MultiplayerSession.h"
#include "game/online/NetworkSync.h"
#include "game/online/lobby/PlayerItem.h"
#include "game/playerdata/DataHandler.h"
#include "game/vehicle/Vehicle.h"
#include "support/RemoteCarRoom.h"

namespace {

using rooms::Values;

void BuildCar(Object& root) {
    BuildRoomCarBody(root);
    root.Add<NetworkSync>();
}

/// The copy of a car whose owner sends whatever the test likes.
class RemoteCar : public RemoteCarRoom {
protected:
    RemoteCar() {
        SpawnRemoteCar({"Car", BuildCar});
        sync = car->Get<NetworkSync>();
    }

    Values Snapshot(Vec3 position, Vec3 velocity = {}) {
        // The forgeries below address these values by index: 4 is the integer, 6 the position, 7
        // the rotation, 8 the velocity and 10 the time. A new order here has to be carried over
        // there.
        return {0.f, 1.f, 0.f, 0.f, 0, true, position, Quat(1, 0, 0, 0), velocity, Vec3(0), sync->getTime()};
    }

    void Stream(const Values& values) { owner.Send(rooms::request::Stream{kCar, {{0, values}}}); }

    Ref<NetworkSync> sync;
};

TEST_F(RemoteCar, OnlyASoundSnapshotMovesIt) {
    RunFor(1);
    // Each pair spoils one value of an otherwise sound snapshot: not finite, of the wrong type,
    // finite but absurdly large, a quaternion of length zero, or a time that is huge, negative or
    // text.
    const std::pair<size_t, rooms::Value> forgeries[] = {
        {0, NAN},         {4, 1.f},         {6, Vec3(INFINITY)}, {6, Vec3(1e30f)}, {7, Quat(0, 0, 0, 0)},
        {8, Vec3(3e38f)}, {9, Vec3(1e20f)}, {10, 1e300},         {10, -1.0},       {10, "now"},
    };
    for (const auto& [index, value] : forgeries) {
        Values values = Snapshot({50, 0, 0}, {1, 0, 0});
        values[index] = value;
        Stream(values);
    }
    Values cutShort = Snapshot({50, 0, 0});
    cutShort.pop_back();
    Stream(cutShort);
    Deliver();
    RunFor(0.2);
    // Eight of the ten forgeries and the shortened snapshot still claim x = 50, so accepting one
    // of them would show here.
    EXPECT_NEAR(sync->getBody()->Position().x, 0, 0.1);
    EXPECT_FALSE(sync->getLastInput().handbrake);

    // The same snapshot unspoiled is accepted, so the refusals above came from the values and not
    // from the delivery.
    Stream(Snapshot({50, 0, 0}));
    Deliver();
    RunFor(0.1);
    EXPECT_NEAR(sync->getBody()->Position().x, 50, 0.5);
    EXPECT_TRUE(sync->Vehicle->isHandbrakeOn());
}

TEST_F(RemoteCar, ItIsExtrapolatedWithAnAccelerationOnlyWhileThatKeepsItsDirection) {
    const auto reckon = [&](double time, Vec3 velocity, float lag) {
        EXPECT_TRUE(sync->setLastSnap({.vel = velocity, .time = time}, lag));
        return sync->getDeadReckoning(1.f).position;
    };
    // Along x the whole lag counts: 10 x (1 + 0.5) = 15, and 10 x (1 - 0.5) = 5 in the third call.
    // Gaining speed adds 5 to the 11 of the second call, while slowing from 11 to 10 adds nothing
    // to the third. Along y the speed-up adds nothing.
    EXPECT_EQ(reckon(1, {10, 10, 0}, 0.5f), Vec3(15, 11, 0));
    EXPECT_LT(glm::distance(reckon(2, {11, 11, 0}, 0.f), Vec3(16, 11, 0)), 1e-3f);
    EXPECT_EQ(reckon(3, {10, 10, 0}, -0.5f), Vec3(5, 10, 0));
    // A snapshot no newer than the last one, here time 3 after time 3, is refused.
    EXPECT_FALSE(sync->setLastSnap({.time = 3}, 0.f));
}

using Online = EngineTest;

TEST_F(Online, OutsideARoomTheCarKeepsItsOwnInputStage) {
    const auto& sync = *scene::Instantiate({"Car", BuildCar}).Get<NetworkSync>();
    EXPECT_FALSE(sync.IsEnabled());
    EXPECT_TRUE(sync.Vehicle->mUpdateInputs);
}

TEST_F(Online, APlayerWithoutAProfileNameKeepsOneDrawnNameForTheRun) {
    DataHandler& store = scene::NewManager<DataHandler>();
    MultiplayerManager& manager = scene::NewManager<MultiplayerManager>();
    rooms::Player& local = rooms::Client::Get().LocalPlayer();
    store.inGameData->playerData.playerName = "   ";
    manager.ApplyLocalIdentity(false);
    const std::string drawn = local.nickname;
    EXPECT_THAT(drawn, testing::MatchesRegex("Player_[1-9][0-9][0-9][0-9]"));
    // A fresh draw on each call would almost surely change the name within twenty calls.
    for (int call = 0; call < 20; ++call) manager.ApplyLocalIdentity(false);
    EXPECT_EQ(local.nickname, drawn);

    store.inGameData->playerData.playerName = "Salem";
    manager.ApplyLocalIdentity(false);
    EXPECT_EQ(local.nickname, "Salem");
}

TEST_F(Online, ThePoolMakesOnlyRegisteredTemplates) {
    AddressablePrefabPool pool;
    // The empty template is skipped and the second "Car" replaces the first, which leaves a count
    // of 1.
    pool.RegisterPrefabs(std::vector<Template>{{"Car", BuildCar}, {}, {"Car", [](Object& car) { car.tag = "later"; }}});
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_TRUE(pool.Instantiate("Car", {})->HasTag("later"));
    EXPECT_EQ(pool.Instantiate("../Tank", {}), nullptr);
    // A peer's name is logged as a warning, escaped and cut.
    EXPECT_EQ(pool.Instantiate("\x1b[2J" + std::string(500, 'x'), {}), nullptr);
    EXPECT_EQ(LogWatcher::Count("Prefab '../Tank' not found"), 1);
    // The cut counts raw bytes: 4 of the control sequence and 60 of the filling make 64, though
    // the escaped text is longer.
    EXPECT_EQ(LogWatcher::Count("Prefab '\\x1b[2J" + std::string(60, 'x') + "...' not found"), 1);
}

TEST_F(Online, ARoomIsRememberedForFiveMinutes) {
    MultiplayerSession::Save("Dunes", "City", "");
    // 299 s is just inside the 300 s limit and the 2 s added later pass it. The restart between
    // them shows that the room is kept in storage.
    Clock::Advance(299);
    Restart();
    EXPECT_TRUE(MultiplayerSession::HasFreshSession());
    EXPECT_EQ(MultiplayerSession::LastSceneName(), "FreeRoam");
    Clock::Advance(2);
    EXPECT_FALSE(MultiplayerSession::HasFreshSession());
    for (const char* time : {"soon", "9223372036854775807", "-1"}) {
        Preferences::SetString("mp.lastTime", time);
        EXPECT_FALSE(MultiplayerSession::HasFreshSession()) << time;
    }
}

TEST_F(Online, APeersNumberOfAnyTypeReadsAsAnInt) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // Numbers out of range clamp to the nearest int, and halves go to the even neighbour: 2.5
    // gives 2 and 3.5 gives 4. A bool, NaN, an empty value and text without a number give no
    // result.
    const std::pair<rooms::Value, std::optional<int>> cases[] = {
        {7, 7},     {int64_t{1} << 40, kMax}, {2.5f, 2},  {3.5, 4},  {1e300, kMax}, {-1e30f, -kMax - 1},
        {"12", 12}, {"twelve", {}},           {true, {}}, {NAN, {}}, {{}, {}},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(PlayerItem::TryGetInt(value), expected);
}

}  // namespace
