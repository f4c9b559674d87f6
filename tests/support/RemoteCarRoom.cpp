/*
 * Puts a copied car into a watcher's room and lets a test wait until the watcher is up to date.
 * The watcher gets its prefab pool first, connects and creates the room, and only then do the raw
 * peers join it.
 */
#include "support/RemoteCarRoom.h"

#include "content/cars/CarSetup.h"
#include "game/online/AddressablePrefabPool.h"
#include "net/rooms/View.h"
#include "support/AwaitNetwork.h"
#include "support/TestDriver.h"

void BuildRoomCarBody(Object& root) {
    Object& chassis = TestDriver::BuildChassis(root.WorldPose());
    // The list is copied because reparenting changes it, and the wheels must leave before the
    // chassis is destroyed.
    for (Object* wheel : std::vector(chassis.Children())) wheel->SetParent(&root);
    chassis.Destroy();
    FitCarSetup(root, "starter");
    root.Add<rooms::View>();
}

void RemoteCarRoom::SpawnRemoteCar(const Template& prefab, Vec3 position) {
    TestDriver::BuildPad();
    const auto pool = std::make_shared<AddressablePrefabPool>();
    pool->RegisterPrefabs(std::vector<Template>{prefab});
    watcher.pool = pool;
    watcher.Connect();
    Await("the server", [&] { return watcher.IsReady(); });
    watcher.CreateRoom("Dunes");
    Await("the room", [&] { return watcher.InRoom(); });
    owner.Join("Dunes", "owner");
    intruder.Join("Dunes", "intruder");
    owner.Send(rooms::request::Spawn{kCar, prefab.name, position, {1, 0, 0, 0}});
    Deliver();
    car = watcher.FindView(kCar)->GetObject();
}

void RemoteCarRoom::Deliver() {
    const std::string mark = std::to_string(++marks);
    // The intruder's messages are dealt with before the owner sends its new nickname, so a watcher
    // that sees the mark has the earlier ones too. The counter makes each mark new.
    intruder.Settle();
    owner.Send(rooms::request::SetPlayer{mark});
    owner.Settle();
    AwaitNetwork(*this, [&] {
        for (const rooms::Player* player : watcher.CurrentRoom()->players) {
            if (player->nickname == mark) return true;
        }
        return false;
    });
}
