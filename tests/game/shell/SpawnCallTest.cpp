#include <cmath>

#include "engine/physics/Colliders.h"
#include "engine/physics/RigidBody.h"
#include "game/online/FixedViews.h"
#include "game/playerdata/DataHandler.h"
#include "game/shell/session/GameManager.h"
#include "net/rooms/Client.h"
#include "net/rooms/View.h"
#include "server/rooms/RoomServer.h"
#include "support/AwaitNetwork.h"
#include "support/EngineTest.h"
#include "support/RawRoomPeer.h"

namespace {

void BuildRoomCar(Object& car) {
    car.Add<RigidBody>().useGravity = false;
    car.Add<BoxCollider>(Vec3(1));
    car.Add<rooms::View>();
}

/// A drive in a room that another device made, and so is master of, with a third device that is not.
class SpawnCall : public EngineTest {
protected:
    SpawnCall() {
        master.Send(rooms::request::Hello{.gameVersion = "1"});
        master.Send(rooms::request::CreateRoom{.name = "Dunes", .applicant = {.userId = "master", .nickname = "M"}});
        master.Settle();
        intruder.Join("Dunes");

        rooms::Client& client = rooms::Client::Get();
        client.address = fmt::format("127.0.0.1:{}", server.Port());
        client.userId = "player";
        client.gameVersion = "1";
        client.Connect();
        AwaitNetwork(*this, [&] { return client.IsReady(); });
        client.JoinRoom("Dunes");
        AwaitNetwork(*this, [&] { return client.InRoom(); });
        EXPECT_FALSE(client.IsMaster());

        const BuildScope scope;
        session = scene::NewManager<GameManager>();
        session->Cars.assign(1, {"Car", BuildRoomCar});
        session->spawnPoint = scene::NewObject("spawn");
        session->drivableArea = Rect::FromCenter({0, 0}, {500, 500});
    }

    /// Tells this device where to spawn, from `from`, once the server has passed on all that came before.
    void Spawn(RawRoomPeer& from, Vec3 position) {
        const auto self = static_cast<int32_t>(rooms::Client::Get().LocalPlayer().actor);
        from.Send(rooms::request::Call{
            kGameManagerView, rooms::Target::All, "RPC_SpawnCar", {self, glm::vec3(position), glm::quat(1, 0, 0, 0)}});
        from.Settle();
    }

    rooms::RoomServer server{{.port = 0}};
    RawRoomPeer master{server.Port()};
    RawRoomPeer intruder{server.Port()};
    DataHandler& store = scene::NewManager<DataHandler>();
    Ref<GameManager> session;
};

TEST_F(SpawnCall, OnlyTheMastersCallWithAFinitePoseSpawnsTheCar) {
    Step();
    // The calls reach this device in the order sent, and the first that it takes spawns the car.
    Spawn(intruder, {5, 0, 5});
    Spawn(master, {NAN, 0, 5});
    Spawn(master, {40, 0, 10});
    AwaitNetwork(*this, [&] { return session->car; });
    EXPECT_NEAR(glm::distance(session->car->Position(), Vec3(40, 0, 10)), 0.f, 0.5f);
}

}  // namespace
