#include <gmock/gmock.h>

#include "content/cars/Cars.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoad.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/online/FixedViews.h"
#include "game/online/NetworkSync.h"
#include "game/online/PlayerRole.h"
#include "game/online/roleplay/NeedleSweep.h"
#include "game/online/roleplay/PlayerArrestManager.h"
#include "game/online/roleplay/RoleplayHUD.h"
#include "game/online/roleplay/RoleplayManager.h"
#include "game/online/roleplay/TimingBarMiniGame.h"
#include "game/playerdata/DataHandler.h"
#include "game/shell/session/GameManager.h"
#include "game/vehicle/Vehicle.h"
#include "support/LogWatcher.h"
#include "support/OnlineGame.h"
#include "support/RawRoomPeer.h"

namespace {

using namespace rooms;

constexpr int32_t kPolice = 1;
constexpr int32_t kDrifter = 2;
constexpr int kPoliceCar = 18;

/// The game drives a drifter's car and is the room's master, and so its referee. Omar is a police player and Sara a
/// drifter, both peers that say what the test tells them.
class Roleplay : public testing::Test {
protected:
    void SetUp() override {
        game.StartInGarage();
        game.Tap("Play").Tap("online.title").Tap("Online Modes/online.roleplay").Tap("online.go");
        game.AwaitSight("Roleplay Lobby/New Room").Tap("New Room").Type("Room Name", "Dunes");
        game.Type("New Code", "7351").Tap(gameIsPolice ? "Pick Police" : "Pick Drifter").Tap("Create");
        game.AwaitSight("Waiting Room");
        omar.emplace(OnlineGame::ServerPort());
        sara.emplace(OnlineGame::ServerPort());
        const int32_t omarsRole = gameIsPolice ? kDrifter : kPolice;
        for (auto [peer, name, role] : {std::tuple{&*omar, "Omar", omarsRole}, {&*sara, "Sara", kDrifter}}) {
            ASSERT_NE(peer->Join("Dunes", name, "7351"), 0);
            online.Serve(*peer);
            peer->Send(request::SetPlayer{name, {{"Role", role}}});
            peer->Settle();
        }
        online.Wait([&] { return game.Sees("3/4"); });
        game.Tap("online.start");
        online.Wait([] { return GameManager::Instance() && GameManager::Instance()->car; });
        car = GameManager::Instance()->car->Get<PlayerArrestManager>();
        arrival = Time::Now();
        vehicle = car->Get<Durvane::Vehicle>();
        hud = scene::Find<RoleplayHUD>(Search::IncludeInactive);
        online.Wait([this] { return hud->GetObject().IsActive(); });
        // The car settles in: the driver's seat is taken a second after it comes.
        if (settle) game.RunFor(1.5);

        // Omar's police car stands behind the game's, close enough for an arrest; as a drifter he is ahead of it.
        const Object& own = car->GetObject();
        const Vec3 omarsPlace = own.TransformPoint({0, 0, gameIsPolice ? 6.f : -7.f});
        Spawn(*omar, OmarsCar, gameIsPolice ? 3 : kPoliceCar, omarsPlace, omarsRole);
    }

    void Spawn(RawRoomPeer& peer, ViewId view, int carIndex, Vec3 place, int32_t role) {
        peer.Send(request::Spawn{view, cars::DrivingForm(carIndex).name, place, car->GetObject().Rotation()});
        peer.Settle();
        online.Wait([view] { return Client::Get().FindView(view) != nullptr; });
        StreamRole(peer, view, role);
    }

    /// Moves a peer's car, as its owner's stream does.
    void Move(RawRoomPeer& peer, ViewId view, Vec3 place) {
        const Object& copy = Client::Get().FindView(view)->GetObject();
        const std::vector<Observed*> parts = copy.GetAllInChildren<Observed>(Search::IncludeInactive);
        const Values state{0.f,
                           0.f,
                           0.f,
                           0.f,
                           int32_t{0},
                           false,
                           place,
                           copy.Rotation(),
                           Vec3(0.f),
                           Vec3(0.f),
                           Client::Get().ServerTime()};
        for (std::uint8_t index = 0; index < parts.size(); ++index) {
            if (dynamic_cast<NetworkSync*>(parts[index])) peer.Send(request::Stream{view, {{index, state}}});
        }
        peer.Settle();
    }

    /// Moves a peer's car until `arrived`. The room relays a stream as its owner sends it, ten times a second, on a
    /// channel that may lose some: the move is sent again while the game does not show it.
    void MoveUntil(RawRoomPeer& peer, ViewId view, Vec3 place, const std::function<bool()>& arrived) {
        int frames = 0;
        online.Wait([&] {
            if (arrived()) return true;
            // Looked up each time: the room may not hold the view in every frame, and a missing one is waited for.
            if (Client::Get().FindView(view) && frames++ % 25 == 0) Move(peer, view, place);
            return false;
        });
    }

    /// The same until the game sees the car there. It is put down from a metre above, so that it comes to rest on the
    /// ground wherever that lies a little higher than `place`.
    void MoveThere(RawRoomPeer& peer, ViewId view, Vec3 place) {
        const Vec3 above = place + Vec3(0, 1, 0);
        MoveUntil(peer, view, above, [&] {
            const auto* copy = Client::Get().FindView(view);
            const Vec3 seen = copy ? copy->GetObject().Position() : Vec3(1e6f);
            return glm::distance(Vec2(seen.x, seen.z), Vec2(place.x, place.z)) < 1 && std::abs(seen.y - above.y) < 2;
        });
    }

    /// The role slice of a car, as its owner streams it.
    void StreamRole(RawRoomPeer& peer, ViewId view, int32_t role) {
        const Object& copy = Client::Get().FindView(view)->GetObject();
        const std::vector<Observed*> parts = copy.GetAllInChildren<Observed>(Search::IncludeInactive);
        for (std::uint8_t index = 0; index < parts.size(); ++index) {
            if (dynamic_cast<PlayerArrestManager*>(parts[index])) peer.Send(request::Stream{view, {{index, {role}}}});
        }
        peer.Settle();
    }

    void Call(RawRoomPeer& peer, ViewId view, const char* name, Values arguments, Target target = Target::All) {
        peer.Send(request::Call{view, target, name, std::move(arguments)});
        peer.Settle();
    }

    /// What the master announced to Omar so far, by name.
    int Announced(const std::string& name) {
        omar->Settle();
        return static_cast<int>(
            std::ranges::count_if(omar->Received<notice::Called>(), [&](const notice::Called& call) {
                return call.name == name && call.view == kRoleplayManagerView && call.sender == 1;
            }));
    }

    /// Stops the needle where the test puts it: in the green or in the red.
    void Press(bool inGreen) {
        hud->drifterSkillCheckAnimator->SetEnabled(false);
        const TimingBarMiniGame& bar = *hud->drifterTimingBarMiniGame;
        const float width = bar.barContainer->Size().x;
        hud->drifterNeedlePivotPoint->anchoredPosition.x =
            inGreen ? width / 2 - bar.rightPadding - 1 : -width / 2 + bar.leftPadding + 1;
        game.Stroke(Key::Enter);
    }

    void AwaitAlert(const std::string& text) {
        online.Wait([&] { return game.Sees("Roleplay Alert") && game.TextOf("Roleplay Alert") == text; });
    }

    bool gameIsPolice = false;
    bool settle = true;
    double arrival = 0;  ///< game time at which the game's car was first seen

    bool Drives() { return vehicle->getStandardInput().isActive(); }

    GameDriver game;
    OnlineGame online{game};
    std::optional<RawRoomPeer> omar;
    std::optional<RawRoomPeer> sara;
    static constexpr ViewId kGameCar = kViewsPerActor + 1;
    static constexpr ViewId OmarsCar = 2 * kViewsPerActor + 1;
    Ref<PlayerArrestManager> car;
    Ref<Durvane::Vehicle> vehicle;
    Ref<RoleplayHUD> hud;
};

TEST_F(Roleplay, EachAttemptIsDecidedOnceByBothResults) {
    const Values arrest{int32_t{1}, int32_t{2}};
    const auto policeReports = [&](bool hit) {
        Call(*omar, kRoleplayManagerView, "PublishArrestStatus", {kPolice, int32_t{1}, int32_t{2}, hit},
             Target::Master);
    };

    // Only the police hit: arrested, and the car stays stopped with nothing held.
    Call(*omar, kGameCar, "ArrestRPC", arrest);
    online.Wait([&] { return game.Sees("Drifter Skill"); });
    EXPECT_FALSE(Drives());
    EXPECT_EQ(vehicle->getStandardInput().getEngineRawInput(), 0.f);
    policeReports(true);
    Press(false);
    AwaitAlert("You were arrested");
    EXPECT_EQ(Announced("ArrestCompletedRPC"), 2);
    game.RunFor(6);
    EXPECT_FALSE(Drives());

    // Only the drifter hits: released, with a second call from the car itself.
    Call(*omar, kGameCar, "ArrestRPC", arrest);
    online.Wait([&] { return game.Sees("Drifter Skill"); });
    Press(true);
    policeReports(false);
    AwaitAlert("You got away!");
    EXPECT_EQ(Announced("ReleaseRPC"), 2);
    online.Wait([&] { return Drives(); });

    // A police result from before decides nothing in the next attempt, nor does the suspect's timer that runs out after
    // his press; a tie gives the car back.
    policeReports(true);
    Call(*omar, kGameCar, "ArrestRPC", arrest);
    online.Wait([&] { return game.Sees("Drifter Skill"); });
    EXPECT_FALSE(Drives());
    Press(true);
    game.RunFor(6);
    EXPECT_EQ(Announced("SkillCoolDownRPC"), 0);
    policeReports(true);
    online.Wait([&] { return Announced("SkillCoolDownRPC") == 1; });
    EXPECT_EQ(Announced("ArrestCompletedRPC"), 2);
    online.Wait([&] { return Drives() && !game.Sees("Drifter Skill"); });
}

/// Omar arrests the game's car as soon as it is on the road, before its driver's seat is taken.
class RoleplayOnArrival : public Roleplay {
protected:
    RoleplayOnArrival() { settle = false; }
};

TEST_F(RoleplayOnArrival, AnArrestAsTheCarComesOutlastsTakingTheSeat) {
    ASSERT_LT(Time::Now() - arrival, 0.8);
    Call(*omar, kGameCar, "ArrestRPC", {int32_t{1}, int32_t{2}});
    online.Wait([&] { return game.Sees("Drifter Skill"); });
    game.RunFor(1.5);
    EXPECT_FALSE(Drives());
    Call(*omar, kRoleplayManagerView, "PublishArrestStatus", {kPolice, int32_t{1}, int32_t{2}, true}, Target::Master);
    Press(false);
    AwaitAlert("You were arrested");
    game.RunFor(4);
    EXPECT_FALSE(Drives());
}

TEST_F(Roleplay, AnArrestCountsOnlyFromAPoliceCarCloseBehindAsTheSuspectAndTheRefereeSeeIt) {
    const Object& own = car->GetObject();
    const auto refused = [] { return LogWatcher::Count("not close behind in a police car"); };
    const auto awaitRefused = [&](int count) { online.Wait([&] { return refused() == count; }); };
    // Omar's car where the game sees it, that many metres ahead of `of`.
    const auto placeOmar = [&](const Object& of, float ahead) {
        MoveThere(*omar, OmarsCar, of.TransformPoint({0, 0, ahead}));
    };

    // The referee: Omar arrests Sara from afar, and both report as if she had been caught; then from close behind.
    constexpr ViewId kSarasCar = 3 * kViewsPerActor + 1;
    Spawn(*sara, kSarasCar, 3, own.TransformPoint({30, 0, 0}), kDrifter);
    const Object& sarasCar = Client::Get().FindView(kSarasCar)->GetObject();
    const auto attemptOnSara = [&] {
        Call(*omar, kSarasCar, "ArrestRPC", {int32_t{3}, int32_t{2}});
        Call(*omar, kRoleplayManagerView, "PublishArrestStatus", {kPolice, int32_t{3}, int32_t{2}, true},
             Target::Master);
        Call(*sara, kRoleplayManagerView, "PublishArrestStatus", {kDrifter, int32_t{3}, int32_t{2}, false},
             Target::Master);
    };
    attemptOnSara();
    online.Wait([&] { return Announced("SkillCoolDownRPC") == 1; });
    EXPECT_EQ(Announced("ArrestCompletedRPC"), 0);
    placeOmar(sarasCar, -7);
    attemptOnSara();
    online.Wait([&] { return Announced("ArrestCompletedRPC") == 2; });

    // The suspect: Omar's police car far behind, and then close but ahead of the game's car, stop nothing; nor does
    // Sara, who names herself police, with no car of hers close by.
    // Each is logged, a second apart, as a flood would be: one line a second, with the count of those held back.
    placeOmar(own, -40);
    Call(*omar, kGameCar, "ArrestRPC", {int32_t{1}, int32_t{2}});
    awaitRefused(2);
    placeOmar(own, 6);
    game.RunFor(1);
    Call(*omar, kGameCar, "ArrestRPC", {int32_t{1}, int32_t{2}});
    awaitRefused(3);
    sara->Send(request::SetPlayer{"Sara", {{"Role", kPolice}}});
    for (int call = 0; call < 20; ++call) Call(*sara, kGameCar, "ArrestRPC", {int32_t{1}, int32_t{3}});
    game.RunFor(1.5);
    awaitRefused(4);
    EXPECT_TRUE(Drives());
    EXPECT_FALSE(game.Sees("Drifter Skill"));

    // From close behind the arrest goes ahead, and the hit is the referee's to count.
    placeOmar(own, -7);
    Call(*omar, kGameCar, "ArrestRPC", {int32_t{1}, int32_t{2}});
    online.Wait([&] { return game.Sees("Drifter Skill"); });
    EXPECT_FALSE(Drives());
    Call(*omar, kRoleplayManagerView, "PublishArrestStatus", {kPolice, int32_t{1}, int32_t{2}, true}, Target::Master);
    Press(false);
    AwaitAlert("You were arrested");
    EXPECT_EQ(Announced("ArrestCompletedRPC"), 4);
}

TEST_F(Roleplay, AMemberWhoBreaksTheRulesFreezesFreesAndPlaysNothing) {
    const ViewId sarasCar = 3 * kViewsPerActor + 1;
    sara->Send(request::Spawn{sarasCar, cars::DrivingForm(3).name, car->GetObject().TransformPoint({0, 0, 9}),
                              car->GetObject().Rotation()});
    sara->Settle();
    online.Wait([&] { return Client::Get().FindView(sarasCar) != nullptr; });

    const int before = LogWatcher::Count("Dropped");
    // A drifter naming herself police, and a police player's arrest sent by somebody else.
    Call(*sara, kGameCar, "ArrestRPC", {int32_t{1}, int32_t{3}});
    Call(*sara, kGameCar, "ArrestRPC", {int32_t{1}, int32_t{2}});
    // Results for another actor, and in a role that the sender does not hold.
    Call(*sara, kRoleplayManagerView, "PublishArrestStatus", {kPolice, int32_t{1}, int32_t{2}, true}, Target::Master);
    Call(*sara, kRoleplayManagerView, "PublishArrestStatus", {kPolice, int32_t{1}, int32_t{3}, true}, Target::Master);
    // Outcomes from somebody who is not the master.
    Call(*sara, kRoleplayManagerView, "ArrestCompletedRPC", {int32_t{1}});
    Call(*sara, kRoleplayManagerView, "ReleaseRPC", {int32_t{1}});
    Call(*sara, kRoleplayManagerView, "SkillCoolDownRPC", {int32_t{2}, int32_t{1}});
    // Calls on a car that is not hers.
    Call(*sara, kGameCar, "ReleaseRPC", {int32_t{1}});
    Call(*sara, OmarsCar, "VoiceCommandRPC", {int32_t{2}, int32_t{0}});
    // Each kind is told at most once a second: seven kinds.
    online.Wait([&] { return LogWatcher::Count("Dropped") == before + 7; });
    // A flood of forged arrests writes no more.
    const int arrests = LogWatcher::Count("Dropped an arrest");
    const int received = LogWatcher::Count("Arrest RPC Received");
    for (int forged = 0; forged < 30; ++forged) Call(*sara, kGameCar, "ArrestRPC", {int32_t{1}, int32_t{3}});
    online.Wait([&] { return LogWatcher::Count("Arrest RPC Received") == received + 30; });
    EXPECT_LE(LogWatcher::Count("Dropped an arrest"), arrests + 1);

    // A clip that is not in the list, from the police car's owner, and a role stream out of range.
    const auto& sarasCopy = *Client::Get().FindView(sarasCar)->GetObject().Get<PlayerArrestManager>();
    StreamRole(*sara, sarasCar, kDrifter);
    online.Wait([&] { return sarasCopy.GetPlayerRole() == PlayerRole::Drifter; });
    Call(*omar, OmarsCar, "VoiceCommandRPC", {int32_t{2}, int32_t{7}});
    StreamRole(*sara, sarasCar, 9);
    online.Wait([&] { return sarasCopy.GetPlayerRole() == PlayerRole::None; });

    const auto& police = *Client::Get().FindView(OmarsCar)->GetObject().Get<PlayerArrestManager>();
    EXPECT_FALSE(police.voiceCommandSource->IsPlaying());
    EXPECT_TRUE(Drives());
    EXPECT_FALSE(game.Sees("Drifter Skill"));
    EXPECT_FALSE(game.Sees("Roleplay Alert"));
    EXPECT_EQ(Announced("ArrestCompletedRPC") + Announced("ReleaseRPC") + Announced("SkillCoolDownRPC"), 0);

    // The owner's own command plays on the others' copy of the car.
    Call(*omar, OmarsCar, "VoiceCommandRPC", {int32_t{2}, int32_t{0}});
    online.Wait([&] { return police.voiceCommandSource->IsPlaying(); });
}

/// The game drives a police car; Omar and Sara are drifters ahead of it.
class RoleplayAsPolice : public Roleplay {
protected:
    RoleplayAsPolice() { gameIsPolice = true; }

    static constexpr ViewId kSarasCar = 3 * kViewsPerActor + 1;

    /// Stops the police needle in the green.
    void HitGreen() {
        hud->policeSkillCheckAnimator->SetEnabled(false);
        const TimingBarMiniGame& bar = *hud->policeTimingBarMiniGame;
        hud->policeNeedlePivotPoint->anchoredPosition.x = bar.barContainer->Size().x / 2 - bar.rightPadding - 1;
        game.Tap("Police Skill/Press");
    }

    /// Until Omar's game would have heard of the `count`th arrest.
    void AwaitArrestCall(int count) {
        online.Wait([&] {
            omar->Settle();
            return std::ranges::count_if(omar->Received<notice::Called>(), [](const notice::Called& call) {
                       return call.name == "ArrestRPC" && call.view == OmarsCar;
                   }) == count;
        });
    }

    int ArrestsOf(int32_t suspect) {
        omar->Settle();
        return static_cast<int>(
            std::ranges::count_if(omar->Received<notice::Called>(), [&](const notice::Called& call) {
                return call.name == "ArrestCompletedRPC" && call.arguments == Values{suspect};
            }));
    }
};

TEST_F(RoleplayAsPolice, ThePoliceResultCountsForTheSuspectOfItsArrestAndOutlastsItsTimer) {
    const Object& own = car->GetObject();
    Spawn(*sara, kSarasCar, 5, own.TransformPoint({2.5f, 0, 20}), kDrifter);
    online.Wait([&] { return game.Sees("Arrest"); });
    ASSERT_EQ(RoleplayManager::Instance->GetArrestedPlayerID(), 2);

    // Omar answers first; then Sara comes closer, and the police's press still answers Omar's arrest.
    game.Tap("Arrest");
    AwaitArrestCall(1);
    Call(*omar, kRoleplayManagerView, "PublishArrestStatus", {kDrifter, int32_t{2}, int32_t{1}, false}, Target::Master);
    MoveUntil(*sara, kSarasCar, own.TransformPoint({2.5f, 0, 3}),
              [] { return RoleplayManager::Instance->GetArrestedPlayerID() == 3; });
    HitGreen();
    online.Wait([&] { return ArrestsOf(2) == 1; });
    EXPECT_EQ(ArrestsOf(3), 0);

    // A hit stands after the police timer has run out.
    MoveUntil(*sara, kSarasCar, own.TransformPoint({2.5f, 0, 30}),
              [] { return RoleplayManager::Instance->GetArrestedPlayerID() == 2; });
    game.Tap("Arrest");
    AwaitArrestCall(2);
    HitGreen();
    game.RunFor(6);
    Call(*omar, kRoleplayManagerView, "PublishArrestStatus", {kDrifter, int32_t{2}, int32_t{1}, false}, Target::Master);
    online.Wait([&] { return ArrestsOf(2) == 2; });
    EXPECT_EQ(Announced("SkillCoolDownRPC"), 0);
}

TEST(RoleplayRules, AQuickJoinPicksASideBeforeTheDrive) {
    GameDriver game;
    game.StartInGarage();
    OnlineGame online(game);
    game.Tap("Play").Tap("online.title").Tap("Online Modes/online.roleplay").Tap("online.go");
    game.AwaitSight("Roleplay Lobby/online.quick_join").Tap("online.quick_join");
    online.Wait([&] { return game.Sees("Role Panel"); });
    EXPECT_EQ(scene::Name(), "Garage");
    game.Tap("Drifter");
    online.Wait([] { return GameManager::Instance() && GameManager::Instance()->car; });
    EXPECT_EQ(scene::Name(), "Roleplay_FreeRoam");
    EXPECT_EQ(DataHandler::Instance()->playerRole, PlayerRole::Drifter);
}

// The join that the role panel waited for ends with the room.
TEST(RoleplayRules, ASidePickedAfterLeavingARoomOpensNoWaitingRoom) {
    GameDriver game;
    game.StartInGarage();
    OnlineGame online(game);
    online.Host("Faisal", "Dunes", "Roleplay", "", 4, "Roleplay");
    game.Tap("Play").Tap("online.title").Tap("Online Modes/online.roleplay").Tap("online.go");
    online.Wait([&] { return game.Sees("Room: Dunes/online.join"); });
    game.Tap("Room: Dunes/online.join");
    online.Wait([&] { return game.Sees("Role Panel"); });
    game.Tap("Role Panel/Back");
    online.Wait([] { return !Client::Get().InRoom(); });

    game.Tap("Online Modes/online.roleplay").Tap("online.go");
    // The wait popup of the room just left may still cover the lobby.
    game.Await("the lobby", [&] { return game.CanTap("Roleplay Lobby/New Room"); });
    game.Tap("New Room").Tap("Pick Police");
    game.RunFor(1);
    EXPECT_FALSE(game.Sees("Waiting Room"));
    EXPECT_TRUE(game.Sees("Create Room"));
}

/// A side carried over from a roleplay room counts for nothing in a free-roam one.
TEST(RoleplayRules, NoArrestInAFreeRoamRoom) {
    GameDriver game;
    game.StartInGarage();
    DataHandler::Instance()->playerRole = PlayerRole::Drifter;
    Client::Get().SetPlayerProperties({{"Role", kDrifter}});
    OnlineGame online(game);
    online.EnterLobby();
    game.Tap("online.quick_join");
    online.Wait([] { return GameManager::Instance() && GameManager::Instance()->car; });
    game.RunFor(1.5);

    RawRoomPeer police(OnlineGame::ServerPort());
    ASSERT_NE(police.Join(Client::Get().CurrentRoom()->name, "Omar"), 0);
    police.Send(request::SetPlayer{"Omar", {{"Role", kPolice}}});
    police.Send(request::Call{kViewsPerActor + 1, Target::All, "ArrestRPC", {int32_t{1}, int32_t{2}}});
    police.Settle();
    const int before = LogWatcher::Count("Dropped an arrest");
    online.Wait([&] { return LogWatcher::Count("Dropped an arrest") == before + 1; });
    EXPECT_TRUE(GameManager::Instance()->car->Get<Durvane::Vehicle>()->getStandardInput().isActive());
}

}  // namespace
