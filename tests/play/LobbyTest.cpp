/*
 * Works the lobby through its buttons while scripted guests, raw peers or a host that never
 * answers play the other side, and checks what the player sees and which state remains. The Lobby
 * fixture begins each of its tests in the garage with the lobby already entered; the other tests
 * build their own game, some because settings or a launch link must be in place before it starts.
 * Network results take several frames to arrive, so checks on them come after a wait or some
 * steps.
 */
#include <gmock/gmock.h>

#include "engine/Application.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoad.h"
#include "game/common/SceneNames.h"
#include "game/driverview/minimap/MiniMapController.h"
#include "game/driverview/minimap/PlayerMiniMapRegister.h"
#include "game/online/FixedViews.h"
#include "game/online/LobbyManager.h"
#include "game/online/MultiplayerSession.h"
#include "game/shell/session/GameManager.h"
#include "support/LogWatcher.h"
#include "support/OnlineGame.h"
#include "support/RawRoomPeer.h"

namespace {

using namespace rooms;

class Lobby : public testing::Test {
protected:
    void SetUp() override {
        game.StartInGarage();
        online.EnterLobby();
    }

    // Returns right after the tap, so a caller that needs to be in the room waits for that itself.
    void JoinTheListedRoom() {
        online.Wait([&] { return game.Sees("Room List/online.join"); });
        game.Tap("Room List/online.join");
    }

    // Declared before online, which is built from it: members are destroyed in reverse order, so
    // the game outlives online.
    GameDriver game;
    OnlineGame online{game};
};

TEST_F(Lobby, AfterFailedAttemptsTheNextRoomStillOpensItsWaitingRoom) {
    online.Host("rival", "Taken");
    // The expected error is registered ahead of the second Create below, which asks for the name
    // that rival's room already has.
    LogWatcher::ExpectError("already exists");
    game.Tap("New Room").Tap("Create");
    EXPECT_TRUE(game.Sees("online.room_name/Alert"));
    game.Type("Room Name", "Taken").Tap("online.room_type/Next").Tap("Create").Step(5);
    EXPECT_FALSE(game.Sees("Creating Room..."));

    // The flag is static and so outlasts a single attempt; even when it is true, a room created by
    // name must still open its waiting room.
    LobbyManager::isQuickJoin = true;
    // Two taps reach the last choice, which is why a third one throws below; the room then holds
    // 4, as the head count of 1/4 shows.
    game.Type("Room Name", "Mine").Tap("online.players/Next").Tap("online.players/Next");
    game.Tap("online.map/Previous").Tap("online.map/Previous");
    EXPECT_THROW(game.Tap("online.players/Next"), std::exception);
    game.Tap("Create").AwaitSight("Waiting Room");
    EXPECT_EQ(game.TextOf("Head Count"), "1/4");
    EXPECT_FALSE(game.Sees("Room Code"));

    RoomGuest& guest = online.Member("pest", "Mine");
    online.Wait([&] { return game.Sees("online.kick"); });
    game.Tap("online.kick");
    online.Wait([&] { return !guest.InRoom(); });
    game.Tap("online.leave").Step(5);
    online.EnterLobby();
    EXPECT_TRUE(game.Sees("online.quick_join"));
}

TEST_F(Lobby, ARoomThatFillsAfterItWasDrawnClosesTheWaitPopup) {
    online.Host("host", "Tight", "City", "", 2);
    online.Wait([&] { return game.Sees("1 / 2"); });
    online.Member("quicker", "Tight");
    // The popup is opened by hand and JoinRoom called directly, so the request goes out for a room
    // that is already full. A tap could not do this once the row is redrawn, as the last check
    // shows.
    LobbyManager::ShowWaitPopup("Joining Room...");
    scene::Find<LobbyManager>()->JoinRoom("Tight");
    game.Step(5);
    EXPECT_FALSE(game.Sees("Joining Room..."));

    online.Wait([&] { return game.Sees("2 / 2"); });
    EXPECT_THROW(game.Tap("Room List/online.join"), std::exception);
}

TEST_F(Lobby, APeersWrongTypedOrUnauthorisedMessagesChangeNothing) {
    RoomGuest& host = online.Host("host", "Trap", 42);
    // Neither NaN nor 1e30 fits an int, and converting such a double to one is undefined behaviour
    // in C++, so the reader of these properties must check the value and not only the type.
    host.SetPlayerProperties({{"lvl", NAN}, {"flag", 1e30}});
    LobbyManager::isQuickJoin = true;
    JoinTheListedRoom();
    game.AwaitSight("Waiting Room");

    RawRoomPeer intruder(online.ServerPort());
    intruder.Join("Trap");
    intruder.Send(request::Call{kSceneManagerView, Target::AllBuffered, "RPC_LoadScene", {"City_FreeRoam"}});
    intruder.Settle();
    // EndTime comes first as text and then as NaN. The second has the right type and compares
    // false with every number, so a type check alone would not stop it.
    host.SetRoomProperties({{"EndTime", "now"}, {"Password", 7}});
    host.SetRoomProperties({{"EndTime", std::numeric_limits<double>::quiet_NaN()}});
    host.LeaveRoom(false);
    // The start button shows that the player has taken over from the departed host; the countdown
    // must stay empty even now.
    online.Wait([&] { return game.Sees("online.start"); });
    game.RunFor(1);

    EXPECT_EQ(LogWatcher::Count("Ignored a load command"), 1);
    EXPECT_EQ(scene::Name(), SceneNames::kGarage);
    EXPECT_EQ(game.TextOf("Countdown"), "");
}

TEST_F(Lobby, AQuickJoinerWhoseMasterLeavesEarlyLoadsAMapThatExists) {
    RoomGuest& host = online.Guest("host");
    // The map name climbs out of its folder and names no map, so the game has to fall back on one
    // that exists. Only IsPrivate is listed, which leaves the bad name out of the room list.
    host.CreateRoom(
        "Odd", {.properties = {{"IsPrivate", false}, {"MapName", "../Splash"}}, .listedProperties = {"IsPrivate"}});
    online.Wait([&] { return host.InRoom(); });
    game.Tap("online.quick_join").AwaitSight("Loading Overlay");
    host.LeaveRoom(false);
    online.Wait([] { return scene::Name() == "AlFurousiya_FreeRoam"; });
}

TEST(ModePicker, WithoutAServerThePlayerIsToldAndCanTryAgain) {
    // Port 0 lets the system pick a free port, which Port() then reports. The host stays alive for
    // the whole test, but nothing here makes it answer.
    const Host silent("127.0.0.1", 0, 1);
    GameDriver game;
    game.settings["roomsAddress"] = fmt::format(R"("127.0.0.1:{}")", silent.Port());
    game.StartInGarage();
    game.waitForAnswers = false;
    game.frameTime = 0.2;
    game.Tap("Play").Tap("online.title");
    // The second round shows that a failed attempt leaves the picker usable. At 0.2 s a frame, 13
    // s are 65 frames, after which the game is still connecting; the failure is told only later.
    for (int attempt = 0; attempt < 2; ++attempt) {
        game.Tap("Online Modes/online.freeroam").Tap("online.go").RunFor(13);
        EXPECT_TRUE(game.Sees("Connecting with Server..."));
        game.AwaitSight("Server Unreachable").Tap("online.ok");
    }
}

TEST(ModePicker, AddressesTypedOnTheOnlinePageAreKeptForTheNextStart) {
    const Host silent("127.0.0.1", 0, 1);
    const std::string address = fmt::format("127.0.0.1:{}", silent.Port());
    GameDriver game;
    game.StartInGarage();
    game.Tap("Play").Tap("online.title");
    EXPECT_ANY_THROW(game.Tap("Apply Addresses"));  // Nothing has changed yet.
    game.Type("Backend Address", "http://");
    game.Tap("Apply Addresses");
    EXPECT_THAT(game.TextOf("Address Problem"), testing::HasSubstr("http://"));
    EXPECT_FALSE(Application::IsRestarting());

    // The blanks around the address must be gone from the stored value, and the emptied backend
    // field clears the address refused above.
    game.Type("Backend Address", "").Type("Rooms Address", " " + address + " ").Tap("Apply Addresses");
    ASSERT_TRUE(Application::IsRestarting());
    const Settings stored = Settings::Load(game.DataFolder() / "settings.json");
    EXPECT_EQ(stored.roomsAddress, address);
    EXPECT_EQ(stored.backendAddress, "");
    EXPECT_TRUE(stored.timeServers.empty());

    game.StartInGarage();
    game.waitForAnswers = false;
    game.frameTime = 0.2;
    game.Tap("Play").Tap("online.title");
    EXPECT_EQ(game.TextOf("Rooms Address"), address);
    game.Tap("Online Modes/online.freeroam").Tap("online.go").RunFor(13);
    game.AwaitSight("Server Unreachable");
}

TEST(Rejoin, ARoomThatIsGoneIsForgotten) {
    GameDriver game;
    game.Start();
    MultiplayerSession::Save("Room_1234", "City", "City_FreeRoam");
    game.StartInGarage();
    // The log is what tells that the attempt has ended; checking the session earlier could find it
    // not yet cleared.
    game.Await("the attempt", [] { return LogWatcher::Count("Aborted: room no longer available") > 0; });
    EXPECT_FALSE(MultiplayerSession::HasFreshSession());
    EXPECT_FALSE(*LobbyManager::isMultiplayer);
    // Tap throws when its target cannot be tapped, so this line also checks that Play is within
    // reach again.
    game.Tap("Play");
}

TEST(PlayButton, AnInterstitialComesBeforeTheLobbyOnlyWhenTheStandInFillsOne) {
    {
        // The block ends this game before the second one is built with other settings.
        GameDriver game;
        game.StartInGarage();
        game.RunFor(0.2);
        game.Tap("Play").Tap("online.title").Tap("Online Modes/online.freeroam").Tap("online.go");
        game.AwaitSight("online.quick_join");
        EXPECT_FALSE(game.Sees("AdLabelOverlay") || game.Sees("CloseAd"));
    }
    GameDriver game;
    game.settings["standInAds"] = R"("all")";
    game.StartInGarage();
    game.RunFor(0.2);
    game.Tap("Play").Tap("online.title").Tap("Online Modes/online.freeroam").Tap("online.go");
    // Still unconnected at this point: the ad stands before the connection, not merely before the
    // lobby page.
    EXPECT_FALSE(rooms::Client::Get().IsConnected());
    game.WatchAd(false);
    game.AwaitSight("online.quick_join");
}

TEST(Deeplink, TheRamadanLinkWaitsForTheGarage) {
    GameDriver game;
    game.launchLink = "skarvel://ramadan";
    game.Start();
    game.AwaitScene(SceneNames::kBoot);
    EXPECT_EQ(LogWatcher::Count("Cold start deeplink: skarvel://ramadan"), 1);
    game.SignInAsGuest();
    game.AwaitScene(SceneNames::kGarage);
    game.Step(2);
    EXPECT_EQ(LogWatcher::Count("Ramadan popup opened"), 1);

    // The host or the last path segment must be the word itself, in any letter case; user, port,
    // query and fragment are left aside. A longer word, a further segment, a match within the
    // query or a missing scheme does not count.
    const std::pair<const char*, bool> links[] = {{"https://example.org/Rewards/Ramadan?from=mail#top", true},
                                                  {"x://me@RAMADAN:80/anything", true},
                                                  {"https://example.org/ramadan2", false},
                                                  {"https://example.org/ramadan/extra", false},
                                                  {"https://example.org/?to=/ramadan", false},
                                                  {"ramadan", false}};
    for (const auto& [link, opens] : links) {
        // The popup has already opened once, so only the growth counts: 1 where opens is true, 0
        // where it is false.
        const int before = LogWatcher::Count("Ramadan popup opened");
        platform::OnLinkActivated().Raise(link);
        EXPECT_EQ(LogWatcher::Count("Ramadan popup opened") - before, opens) << link;
    }
}

}  // namespace

TEST(RoomDrive, TheMiniMapStaysOnTheOwnCarWhenAnotherJoins) {
    GameDriver game;
    game.StartInGarage();
    OnlineGame online(game);
    online.EnterLobby();
    game.Tap("New Room").Type("Room Name", "Dunes").Type("New Code", "7351").Tap("Create");
    game.AwaitSight("Waiting Room");
    RawRoomPeer other(online.ServerPort());
    other.Join("Dunes", "Omar", "7351");
    online.Wait([] { return rooms::Client::Get().CurrentRoom()->PlayerCount() == 2; });
    game.Tap("online.start");
    online.Wait([&] { return game.Sees("Gas"); });
    game.RunFor(1);

    Object& own = *GameManager::Instance()->car;
    // The view id lies in the block of actor 2, the second to join: with 100 views per actor it
    // would be 201. The car appears 30 units from the player's own along that car's local z axis.
    other.Send(
        rooms::request::Spawn{2 * rooms::kViewsPerActor + 1, own.name, own.TransformPoint({0, 0, 30}), {1, 0, 0, 0}});
    other.Settle();
    online.Wait([] { return scene::FindAll<PlayerMiniMapRegister>().size() == 2; });
    game.Step(2);
    EXPECT_EQ(scene::Find<MiniMapController>()->player, &own);
    const MiniMapTrackable& marker = *scene::FindAll<PlayerMiniMapRegister>().back()->trackable;
    EXPECT_TRUE(marker.isVisible);
    EXPECT_EQ(marker.appearance.Color, Color::Red());
}
