/*
 * Pictures the player on foot beside the car, as an officer, and as another player seen through
 * the network. The first two drive the game with keys and drags. The last one has a raw peer send
 * what a remote game would send: a car, the call to leave it, then a stream of positions.
 */
#include "content/cars/Cars.h"
#include "engine/input/InputFeed.h"
#include "engine/scene/Scene.h"
#include "game/onfoot/NetworkCharacterSync.h"
#include "game/online/NetworkSync.h"
#include "game/shell/session/GameManager.h"
#include "support/OnlineGame.h"
#include "support/RawRoomPeer.h"
#include "tour/Tour.h"

namespace {

// The sight of Jump is the sign that the player is on foot, so callers may press the walking keys
// at once.
void GetOut(GameDriver& game, int car = 0) {
    game.StartInGarage({.car = car});
    game.Drive("mode.solo", "AlFurousiya");
    game.AwaitSight("Exit Car").Tap("Exit Car").AwaitSight("Jump");
}

/// The slice of a car's stream that carries its player on foot.
uint8_t OnFootSlice(const Object& car) {
    // A slice is addressed by its part's position in this list. Inactive parts are counted too, as
    // leaving them out would shift the numbers after them.
    const auto streamed = car.GetAllInChildren<rooms::Observed>(Search::IncludeInactive);
    const auto found = std::ranges::find(streamed, static_cast<rooms::Observed*>(car.Get<NetworkCharacterSync>()));
    return static_cast<uint8_t>(found - streamed.begin());
}

}  // namespace

TEST_P(Tour, OnFootBesideTheCar) {
    GetOut(game);
    Shoot("on-foot");
    input::feed::KeyDown(Key::A);
    game.RunFor(0.6);
    input::feed::KeyDown(Key::LeftShift);
    game.RunFor(1.4);
    // Taken without delay and with the keys still held, to catch the sprint itself.
    Shoot("on-foot-sprint", 0.f);
    input::feed::KeyUp(Key::LeftShift);
    input::feed::KeyUp(Key::A);
    game.Drag("Look Area", {0.6f, 0.5f}, {0.4f, 0.55f});
    game.RunFor(1);
    Shoot("on-foot-look");

    // Far enough for the parked car to stand apart on the minimap.
    for (const Key key : {Key::W, Key::LeftShift}) input::feed::KeyDown(key);
    game.RunFor(6);
    for (const Key key : {Key::W, Key::LeftShift}) input::feed::KeyUp(key);
    Shoot("on-foot-minimap");
}

TEST_P(Tour, OnFootPoliceOfficer) {
    GetOut(game, 18);
    game.Drag("Look Area", {0.3f, 0.5f}, {0.7f, 0.45f});
    Shoot("on-foot-police");
}

TEST_P(Tour, OnFootAnotherPlayer) {
    game.StartInGarage();
    OnlineGame online(game);
    online.EnterLobby();
    game.Tap("New Room").Type("Room Name", "Dunes").Tap("online.players/Next").Type("New Code", "7351").Tap("Create");
    game.AwaitSight("Waiting Room");
    RawRoomPeer peer(online.ServerPort());
    peer.Join("Dunes", "Faisal", "7351");
    online.Wait([&] { return game.Sees("2/4"); });
    game.Tap("online.start");
    online.Wait([] { return GameManager::Instance() && GameManager::Instance()->car; });

    const Object& own = *GameManager::Instance()->car;
    // The first view of actor 2: the game made the room and is actor 1, and the peer joined
    // second. With 1000 views for each actor this would be 2001.
    constexpr rooms::ViewId kCar = 2 * rooms::kViewsPerActor + 1;
    peer.Send(
        rooms::request::Spawn{kCar, cars::DrivingForm(7).name, own.TransformPoint({-4.5f, 0, 9}), own.Rotation()});
    peer.Settle();
    // The player's own car and the peer's copy make two. The copy must exist before its view is
    // looked up below.
    online.Wait([] { return scene::FindAll<NetworkSync>().size() == 2; });
    const auto* copy = rooms::Client::Get().FindView(kCar);
    const uint8_t slice = OnFootSlice(copy->GetObject());

    const Quat facing = own.Rotation() * glm::angleAxis(glm::radians(120.f), Vec3(0, 1, 0));
    const Vec3 start = own.TransformPoint({-3.f, 0, 6});
    // The call to get out goes before the stream, with the same start and facing from which the
    // steps are counted.
    peer.Send(rooms::request::Call{kCar, rooms::Target::OthersBuffered, "RPC_RemoteExitCar", {start, facing}});
    for (int tick = 1; tick <= 12; ++tick) {
        // Each place is reckoned from the start, so no error adds up: 0.22 for each 0.1 seconds is
        // a walk of 2.2 a second, ending 2.64 away.
        const Vec3 place = start + facing * Vec3(0, 0, 0.22f * tick);
        peer.Send(rooms::request::Stream{kCar, {{slice, {false, place, facing, true, false, false}}}});
        peer.Settle();
        game.RunFor(0.1);
    }
    // The stream has stopped, so the picture follows almost at once, while the walk still shows.
    Shoot("on-foot-other-player", 0.05);
}
