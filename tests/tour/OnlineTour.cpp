/*
 * Pictures online play from the lobby and the waiting room to a drive of four, and the question
 * and refusal when the backend is changed. In the drive, raw peers stand in for the other players:
 * they spawn cars, stream their looks, and set scores and voice flags as the game's own clients
 * would. Actor numbers tie it together, for they give the view ids, the index of each peer and the
 * rows of the player list.
 */
#include <numbers>

#include "content/cars/Cars.h"
#include "engine/audio/Microphone.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scene.h"
#include "game/garage/paint/CarColorApplier.h"
#include "game/garage/plates/PlateShower.h"
#include "game/garage/rims/RimApplier.h"
#include "game/garage/tuning/TuningApplier.h"
#include "game/online/NetworkSync.h"
#include "game/online/players/GameplayPlayerList.h"
#include "game/online/players/NameSyncer.h"
#include "game/shell/session/GameManager.h"
#include "net/rooms/Client.h"
#include "support/OnlineGame.h"
#include "support/RawRoomPeer.h"
#include "tour/Tour.h"

TEST_P(Tour, Lobby) {
    game.StartInGarage();
    OnlineGame online(game);
    game.Tap("Play").Tap("online.title").Tap("Online Modes/online.freeroam");
    Shoot("online-modes");
    online.EnterLobby();
    Shoot("lobby-empty");

    online.Host("Faisal", "Night run", "Binban", "7351");
    online.Host("سلطان", "تجمع الجمعة");
    // This room holds two, so the one member that joins next fills it and the lobby shows it as
    // full.
    online.Host("Mona", "Two is company", "City", "", 2);
    online.Member("Omar", "Two is company");
    online.Wait([&] { return game.Sees("2 / 2"); });
    Shoot("lobby");

    game.Tap("New Room").Type("Room Name", "Dunes").Tap("online.map/Next").Tap("Create");
    Shoot("create-room");
    // The form for a new room is closed without creating one; the player joins Faisal's room
    // instead, which asks for its code.
    game.Tap("Create Room/Close").Tap("Room: Night run/online.join").Type("Code", "7351");
    Shoot("room-code");
    game.Tap("Confirm").AwaitSight("Waiting Room");
    online.Member("نورة", "Night run", "7351");
    // Faisal as host, the player and the member just added make three.
    online.Wait([&] { return game.Sees("3/4"); });
    Shoot("waiting-room");
}

TEST_P(Tour, ServerChange) {
    game.StartInGarage();
    game.Tap("Play").Tap("online.title").Type("Backend Address", "192.168.1.20").Tap("Apply Addresses");
    Shoot("backend-change");
    game.Tap("common.cancel");

    // What the next start says when that backend did not let the device in.
    Preferences::SetString("sk2.backend.refused", "192.168.1.20");
    game.StartInGarage();
    game.AwaitSight("server.backend_refused");
    Shoot("backend-refused");
}

TEST_P(Tour, FourCars) {
    game.StartInGarage();
    OnlineGame online(game);
    online.EnterLobby();
    game.Tap("New Room").Type("Room Name", "Dunes").Tap("online.players/Next").Type("New Code", "7351").Tap("Create");
    game.AwaitSight("Waiting Room");

    // A deque builds each peer in place and never moves it when another is added at the end.
    std::deque<RawRoomPeer> others;
    for (const char* name : {"Faisal", "نورة", "Omar"}) {
        // The order of joining sets the actor numbers: the game is 1, and these become 2, 3 and 4.
        // That is why others is indexed by actor minus 2 below.
        others.emplace_back(online.ServerPort()).Join("Dunes", name, "7351");
    }
    online.Wait([&] { return game.Sees("4/4"); });
    game.Tap("online.start");
    Shoot("countdown");
    online.Wait([] { return GameManager::Instance() && GameManager::Instance()->car; });

    const Object& own = *GameManager::Instance()->car;
    const std::pair<int, Vec3> places[] = {{5, {-3.5f, 0, 5}}, {10, {3.5f, 0, 7}}, {22, {0, 0, 12}}};
    for (rooms::Actor actor = 2; const auto& [car, place] : places) {
        RawRoomPeer& peer = others[actor - 2];
        // The actor goes up inside this expression, after its peer has been picked above, so it
        // must not be read again in this round.
        peer.Send(rooms::request::Spawn{actor++ * rooms::kViewsPerActor + 1, cars::DrivingForm(car).name,
                                        own.TransformPoint(place), own.Rotation()});
        peer.Settle();
    }
    // The player's own car and the three spawned ones.
    online.Wait([] { return scene::FindAll<NetworkSync>().size() == 4; });
    Shoot("four-cars", 1.5);

    // Each of the others dresses its car: a paint, a rim, a plate and a tuning of its own.
    const struct {
        const char* paint;
        int rim;
        int plate;
        float lift;
        const char* name;
    } looks[] = {{"1E90FF", 2, 7, 0.06f, "Faisal"}, {"F2C94C", 5, 1, 0.f, "نورة"}, {"3DDC84", 8, 9, 0.1f, "Omar"}};
    for (rooms::Actor actor = 2; const auto& look : looks) {
        const rooms::ViewId id = actor * rooms::kViewsPerActor + 1;
        const Object& car = rooms::Client::Get().FindView(id)->GetObject();
        // The index in this list is the slice's address on the wire, so inactive parts stay in and
        // the list is taken from the very car that is to be dressed.
        const std::vector<rooms::Observed*> parts = car.GetAllInChildren<rooms::Observed>(Search::IncludeInactive);
        std::vector<rooms::Slice> slices;
        for (std::uint8_t index = 0; index < parts.size(); ++index) {
            rooms::Observed* part = parts[index];
            // Each part is recognised by its type, and parts that match none of these get no
            // slice. The values of a slice follow the order and the types that its part reads,
            // hence the explicit strings and 32-bit numbers.
            if (dynamic_cast<CarColorApplier*>(part)) slices.push_back({index, {std::string(look.paint)}});
            if (dynamic_cast<PlateShower*>(part)) slices.push_back({index, {int32_t{look.plate}, false}});
            if (dynamic_cast<RimApplier*>(part)) slices.push_back({index, {int32_t{look.rim}, int32_t{2}}});
            if (dynamic_cast<NameSyncer*>(part)) slices.push_back({index, {std::string(look.name)}});
            if (dynamic_cast<TuningApplier*>(part))
                slices.push_back({index, {look.lift, 5.f, 5.f, 0.f, 0.f, int32_t{2}, int32_t{2}}});
        }
        // The id was worked out from the actor above, so only now may it go up.
        RawRoomPeer& peer = others[actor++ - 2];
        peer.Send(rooms::request::Stream{id, std::move(slices)});
        peer.Settle();
    }
    // Omar's car is dressed last, so its paint is the one waited for: view 4, with the last colour
    // of the table.
    online.Wait([&] {
        const Object& last = rooms::Client::Get().FindView(4 * rooms::kViewsPerActor + 1)->GetObject();
        return last.Find("Body/Shell")->Get<CarColorApplier>()->HexColor() == "3DDC84";
    });
    Shoot("four-dressed-cars", 1.5);

    for (size_t i = 0; const int32_t score : {1840, 325, 12960}) {
        RawRoomPeer& peer = others[i];
        // The index goes up here, after the peer was taken with its old value, so name, score and
        // connection belong together: Faisal 1840, نورة 325, Omar 12960.
        peer.Send(rooms::request::SetPlayer{looks[i++].name, {{"Score", score}}});
        peer.Settle();
    }
    game.Tap("Players - Button");
    // Omar joined last and has the fourth row, though his score is the highest.
    online.Wait([&] { return game.TextOf("Row 4/Score") == "12960"; });
    Shoot("player-list");

    // The own microphone open and speaking, Faisal heard, نورة muted, Omar talking.
    Microphone::UseOpener([] {
        // Thirty seconds of a quiet 1900 Hz tone, long enough to keep sounding while the list is
        // waited for and pictured.
        std::vector<float> tone(30 * Microphone::kSampleRate);
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] = 0.3f * static_cast<float>(std::sin(2 * std::numbers::pi * 1900 * i / Microphone::kSampleRate));
        return std::make_unique<InjectedMicrophone>(std::move(tone));
    });
    game.Tap("Speaker").Tap("Row 1/Voice").Tap("Row 3/Voice");
    // Omar sends no sound: the flag alone is to bring up the waves in his row, while those in row
    // 1 come from the tone.
    others[2].Send(rooms::request::SetPlayer{"Omar", {{"VT", true}}});
    others[2].Settle();
    online.Wait([&] { return game.Sees("Row 1/Waves") && game.Sees("Row 4/Waves"); });
    Shoot("player-list-voice");
    game.Tap("Players - Button");

    auto& list = *scene::Find<GameplayPlayerList>();
    const rooms::Player& omar = *rooms::Client::Get().CurrentRoom()->FindPlayer(4);
    // The banners are called directly, so Omar does not really leave; his connection is needed
    // again below.
    for (const auto& [show, name] : {std::pair{&GameplayPlayerList::ShowEnterMsg, "banner-joined"},
                                     {&GameplayPlayerList::ShowExitMsg, "banner-left"},
                                     {&GameplayPlayerList::ShowKickMsg, "banner-removed"}}) {
        (list.*show)(omar);
        Shoot(name);
    }

    // The microphone and the others open, while nobody talks.
    Microphone::UseOpener([] { return std::make_unique<InjectedMicrophone>(std::vector<float>{}); });
    others[2].Send(rooms::request::SetPlayer{"Omar", {{"VT", false}}});
    others[2].Settle();
    // The first tap closes the microphone and the second opens it anew, through the silent opener
    // set above.
    game.Tap("Microphone").Tap("Microphone");
    // Both buttons must be open and both without waves, so the wait also outlasts the waves left
    // from the talking before.
    online.Wait([&] {
        return game.Sees("Microphone/Open") && !game.Sees("Microphone/Waves") && game.Sees("Speaker/Open") &&
               !game.Sees("Speaker/Waves");
    });
    Shoot("voice-buttons-open");
}
