#pragma once

#include "engine/scene/Template.h"
#include "server/rooms/RoomServer.h"
#include "support/EngineTest.h"
#include "support/RawRoomPeer.h"
#include "support/RoomGuest.h"

/// A car for the room to copy, of the pad's chassis and wheels under `root`, set up as the starter car, with the view
/// through which the room streams it.
void BuildRoomCarBody(Object& root);

/// A watcher in a room with the copy of a car that another player owns, and an intruder who is in the room too. The
/// test's set-up has the car spawned, once it has built what the car needs around it.
class RemoteCarRoom : public EngineTest {
protected:
    static constexpr rooms::ViewId kCar = 2001;

    /// Builds the pad, opens the room and has the owner spawn `prefab` there at `position`; `car` is the copy.
    void SpawnRemoteCar(const Template& prefab, Vec3 position = {});

    /// Returns once the watcher has had all that the owner and the intruder sent.
    void Deliver();

    rooms::RoomServer server{{.port = 0}};
    RoomGuest watcher{"watcher", fmt::format("127.0.0.1:{}", server.Port())};
    RawRoomPeer owner{server.Port()};
    RawRoomPeer intruder{server.Port()};
    Ref<Object> car;

private:
    int marks = 0;
};
