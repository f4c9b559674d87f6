/*
 * Puts the game in a room whose master is a raw peer sending protocol calls directly, then checks
 * that its orders neither strand the player nor leave the car somewhere unusable. The player joins
 * before any order goes out; the first scene and spawn orders lead to a car, and the later scene
 * orders are sent only once that car exists. Both sides are read for the results: the game's own
 * state and the notices that reach the peer.
 */
#include "engine/math/Rotation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoad.h"
#include "game/online/FixedViews.h"
#include "game/shell/session/GameManager.h"
#include "support/LogWatcher.h"
#include "support/OnlineGame.h"
#include "support/RawRoomPeer.h"

namespace {

using namespace rooms;

/// A master of the tests' own, which says what no game of ours would say.
TEST(HostileMaster, ItsVictimKeepsDrivingWhateverSceneOrSpawnItOrders) {
    GameDriver game;
    game.StartInGarage();
    OnlineGame online(game);
    online.EnterLobby();
    RawRoomPeer master(online.ServerPort());
    ASSERT_TRUE(master.Create("Trap", {{"MapName", "City"}, {"Password", ""}}, "master"));
    online.Wait([&] { return game.Sees("Room List/online.join"); });
    game.Tap("Room List/online.join").AwaitSight("Waiting Room");

    master.Send(request::Call{kSceneManagerView, Target::AllBuffered, "RPC_LoadScene", {"City_FreeRoam"}});
    // 3e38 is finite, just under a float's limit of about 3.4e38, so a check for infinity alone
    // would let it through. The quaternion has length 0 and cannot be normalised.
    const Values farAndUnturned{2, glm::vec3(3e38f, 0, 0), glm::quat(0, 0, 0, 0)};
    master.Send(request::Call{kGameManagerView, Target::AllBuffered, "RPC_SpawnCar", farAndUnturned});
    master.Settle();
    online.Wait([] { return GameManager::Instance() && GameManager::Instance()->car; });

    const GameManager& session = *GameManager::Instance();
    const Object& car = *session.car;
    EXPECT_EQ(car.Position(), session.spawnPoint->Position());
    online.Wait([&] { return master.Settle() && !master.Received<notice::Spawned>().empty(); });
    const notice::Spawned announced = master.Received<notice::Spawned>().back();
    EXPECT_TRUE(session.drivableArea.Contains({announced.position.x, announced.position.z}));
    EXPECT_NEAR(glm::length(announced.rotation), 1.f, 1e-5f);

    for (const char* stranding : {"Boot", "Garage"}) {
        master.Send(request::Call{kSceneManagerView, Target::All, "RPC_LoadScene", {stranding}});
    }
    master.Settle();
    game.RunFor(2);
    // Two refusals in a moment, told once.
    EXPECT_EQ(LogWatcher::Count("Ignored a load command"), 1);
    EXPECT_EQ(scene::Name(), "City_FreeRoam");
    EXPECT_FALSE(Client::Get().IsQueuePaused());
    EXPECT_TRUE(game.Sees("Gas"));
}

}  // namespace
