#include "content/cars/Cars.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "game/online/NetworkSync.h"
#include "game/online/players/NameSyncer.h"
#include "game/shell/session/GameManager.h"
#include "net/rooms/Client.h"
#include "support/LogWatcher.h"
#include "support/OnlineGame.h"
#include "support/RawRoomPeer.h"

namespace {

using namespace rooms;

/// The game as the master of a drive, and players of the tests' own who say what no game of ours would say.
class DrivePlayerList : public testing::Test {
protected:
    static constexpr ViewId kCar = 2 * kViewsPerActor + 1;

    DrivePlayerList() {
        game.StartInGarage();
        online.EnterLobby();
        game.Tap("New Room").Type("Room Name", "Dunes").Tap("online.players/Next").Type("New Code", "7351");
        game.Tap("Create").AwaitSight("Waiting Room");
        peer.emplace(OnlineGame::ServerPort()).Join("Dunes", "Faisal", "7351");
        online.Wait([&] { return game.Sees("2/4"); });
        game.Tap("online.start");
        online.Wait([] { return GameManager::Instance() && GameManager::Instance()->car; });
        game.Tap("Players - Button").AwaitSight("Row 2/Faisal");
    }

    /// Waits until the game has had all that the peer sent.
    void Deliver(RawRoomPeer& sender) {
        sender.Settle();
        game.RunFor(0.3);
    }

    const Label& NameTag() const {
        const Object& car = Client::Get().FindView(kCar)->GetObject();
        return *car.FindDescendant("nameText")->Get<Label>();
    }

    uint8_t NameSlice() const {
        const Object& car = Client::Get().FindView(kCar)->GetObject();
        const std::vector<Observed*> parts = car.GetAllInChildren<Observed>(Search::IncludeInactive);
        const auto found = std::ranges::find_if(parts, [](Observed* part) { return dynamic_cast<NameSyncer*>(part); });
        return static_cast<uint8_t>(found - parts.begin());
    }

    GameDriver game;
    OnlineGame online{game};
    std::optional<RawRoomPeer> peer;
};

TEST_F(DrivePlayerList, ARowFallsBackToTheActorAndShowsNoScoreThatIsNoNumber) {
    peer->Send(request::SetPlayer{"", {{"PlayerName", "   "}, {"Score", glm::vec3(5.f)}}});
    Deliver(*peer);
    EXPECT_TRUE(game.Sees("Row 2/Player 2"));
    EXPECT_EQ(game.TextOf("Row 2/Score"), "0");

    peer->Send(request::SetPlayer{"", {{"PlayerName", "<b>Faisal"}, {"Score", int32_t{1250}}}});
    Deliver(*peer);
    EXPECT_TRUE(game.Sees("Row 2/<b>Faisal"));
    EXPECT_EQ(game.TextOf("Row 2/Score"), "1250");
    EXPECT_EQ(game.TextOf("Row 1/Score"), "0");
}

TEST_F(DrivePlayerList, OnlyTheLastBannerShowsAndItHidesTwoSecondsAfterItCame) {
    RawRoomPeer late(OnlineGame::ServerPort());
    late.Join("Dunes", "Noura", "7351");
    Deliver(late);
    EXPECT_TRUE(game.Sees("Player Banners/Noura"));
    EXPECT_TRUE(game.Sees("players.joined"));
    EXPECT_TRUE(game.Sees("3/4"));

    game.RunFor(1);
    peer->Send(request::LeaveRoom{});
    Deliver(*peer);
    EXPECT_TRUE(game.Sees("Player Banners/Faisal"));
    EXPECT_TRUE(game.Sees("players.left"));
    EXPECT_FALSE(game.Sees("players.joined"));
    EXPECT_FALSE(game.Sees("Row 2"));
    EXPECT_TRUE(game.Sees("2/4"));

    game.RunFor(1.5);
    EXPECT_TRUE(game.Sees("players.left"));
    game.RunFor(0.4);
    EXPECT_FALSE(game.Sees("Player Banners/Faisal"));
}

TEST_F(DrivePlayerList, ANameTagIgnoresANameOfAnotherTypeAndLogsItOnce) {
    const Object& own = *GameManager::Instance()->car;
    peer->Send(request::Spawn{kCar, cars::DrivingForm(7).name, own.TransformPoint({-4.f, 0, 9}), own.Rotation()});
    Deliver(*peer);
    online.Wait([] { return scene::FindAll<NetworkSync>().size() == 2; });
    EXPECT_FALSE(own.FindDescendant("nameText")->IsActive());
    EXPECT_TRUE(NameTag().GetObject().IsActive());

    peer->Send(request::Stream{kCar, {{NameSlice(), {"فيصل"}}}});
    Deliver(*peer);
    EXPECT_EQ(NameTag().GetText(), "فيصل");

    for (const Value& forgery : {Value(int32_t{7}), Value(glm::vec3(1.f)), Value()}) {
        peer->Send(request::Stream{kCar, {{NameSlice(), {forgery}}}});
        Deliver(*peer);
    }
    EXPECT_EQ(NameTag().GetText(), "فيصل");
    EXPECT_EQ(LogWatcher::Count("[NameSyncer]"), 1);
    EXPECT_EQ(LogWatcher::Count("unexpected type: int"), 1);
}

}  // namespace
