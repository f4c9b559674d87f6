#include <gmock/gmock.h>

#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoad.h"
#include "engine/ui/RectTransform.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/common/SceneNames.h"
#include "game/economy/wallet/TopBarHUD.h"
#include "game/modes/points/SkarvelPointManager.h"
#include "game/playerdata/SavedData.h"
#include "game/playerdata/envelope/SaveEnvelopeV2.h"
#include "game/shell/session/GameManager.h"
#include "net/backend/Client.h"
#include "support/GameDriver.h"
#include "support/StreetDriving.h"
#include "support/TestBackend.h"

namespace {

using testing::Contains;
using testing::HasSubstr;

TEST(GarageLoop, TheSocialInvitationKeepsTheWalletsPlaceUntilItIsClosed) {
    GameDriver game;
    game.language = "ar";
    game.StartInGarage({.xp = 30});  // a few XP short of a level, which the drive does not reach
    game.Drive();
    Preferences::SetInt("GarageOpenCount", 5);  // the next visit announces a new car
    game.EndDrive();                            // which closes the announcement, as a player does
    game.AwaitSight("Social Invitation");
    EXPECT_FALSE(game.Sees("Top Bar/Coins")) << "the wallet lies under the invitation";
    const Vec2 close = scene::FindObject("Social Invitation/Close")->Get<RectTransform>()->ScreenRect().Center();
    game.Tap("Social Invitation/Close");
    EXPECT_TRUE(game.Sees("Top Bar/Coins"));
    // A second click, as a player makes who thought the first one lost, lands where the close button was.
    game.TapAt(close);
    game.RunFor(0.5);
    EXPECT_FALSE(game.Sees("Settings Page")) << "the bar's settings button came back under the closed banner's";
}

TEST(GarageLoop, ATouchInTheFirstFrameOfTheGarageReachesWhatItLandsOn) {
    GameDriver game;
    game.StartInGarage();
    const Vec2 cars = scene::FindObject("Cars")->Get<RectTransform>()->ScreenRect().Center();
    const auto load = scene::Load(SceneNames::kGarage);
    game.Step();  // the load's progress; the next frame builds the garage, and takes the touch
    ASSERT_FALSE(load->IsDone());
    game.TapAt(cars);
    ASSERT_TRUE(load->IsDone());
    game.AwaitSight("Showroom", 1);
}

TEST(GarageLoop, ABoughtCarIsDrivenAndIsStillThereAfterARestartAndOnTheServer) {
    GameDriver game;
    game.StartInGarage({.coins = 6'500});
    game.Tap("Cars").Tap("car slot 3").Tap("Buy").Tap("Confirm Popup/Confirm");
    EXPECT_EQ(SavedData::PlayerData().coins, 500);
    EXPECT_EQ(SavedData::Record().CurrentCar, 3);
    game.Tap("Back");

    game.Drive();
    game.RunFor(1);
    const GameManager& session = *GameManager::Instance();
    EXPECT_EQ(session.car->name, session.Cars[3].name);
    game.EndDrive();

    game.StartInGarage();
    EXPECT_THAT(SavedData::PlayerData().unlockedCars, Contains(3));
    EXPECT_EQ(SavedData::Record().CurrentCar, 3);
    game.Tap("Cars");
    EXPECT_EQ(game.TextOf("Shown Car"), "Kairo Vela");
    game.RunFor(10);
    EXPECT_THAT(GameDriver::CloudSave(), HasSubstr(R"("unlockedCars":[0,3])"));
}

TEST(GarageLoop, SixteenMinutesOfDriftingByKeysPayOnTheResultsForASecondCar) {
    GameDriver game;
    game.StartInGarage({.xp = 2});  // past the first level, whose coins would count here
    game.Drive("mode.solo", "OthaimAlSali");
    game.AwaitSight("Gas");
    street::DriveInto(game, street::kLotEntry);
    // The cones at the lot's edge take the first 20 s of points.
    street::CircleDrift(game, 935.0);
    input::feed::ReleaseAll();
    game.RunFor(2);
    const SkarvelPointManager& points = *SkarvelPointManager::Instance();
    const int coins = points.CoinsThisSession();
    std::printf("A drive of %.0f s: %d points, %d coins\n", points.sessionPlayTime, points.TotalPoints(), coins);

    game.Tap("pause").Tap("pause.end").AwaitSight("Results").RunFor(6);
    EXPECT_EQ(game.TextOf("Results/Coins/Value"), Format::Grouped(coins));
    game.Tap("Claim").Tap("Continue");
    game.ReturnToGarage();
    game.Tap("Social Invitation/Close");
    // Opening the results pays the coins, and collecting them pays them again.
    EXPECT_EQ(SavedData::PlayerData().coins, 2 * coins);
    EXPECT_EQ(game.TextOf("Top Bar/Coins"), TopBarHUD::Abbrev(2 * coins));

    game.Tap("Cars").Tap("car slot 1").Tap("Buy").Tap("Confirm Popup/Confirm");
    EXPECT_EQ(SavedData::Record().CurrentCar, 1);
}

TEST(GarageLoop, ARentalByGoldEndsAfterAnHourAndTheNextDayOneByVideoBegins) {
    GameDriver game;
    game.StartInGarage({.gold = 80});
    game.Tap("Cars").Tap("car slot 3").Tap("Rent With Gold").AwaitSight("Rented");
    EXPECT_EQ(SavedData::PlayerData().gold, 30);
    EXPECT_EQ(game.TextOf("Shown Car"), "Kairo Vela");
    EXPECT_FALSE(game.Sees("Buy"));

    game.Tap("car slot 1");
    EXPECT_ANY_THROW(game.Tap("Rent"));  // One rental a day.
    game.Tap("car slot 3");
    EXPECT_EQ(SavedData::Record().CurrentCar, 3);
    Clock::Advance(3601);
    game.RunFor(1.5);
    EXPECT_THAT(SavedData::PlayerData().unlockedCars, testing::Not(Contains(3)));
    EXPECT_EQ(SavedData::Record().CurrentCar, 0);

    Clock::Advance(24 * 3600);  // The backend allows one rental a day.
    game.RunFor(1.5);
    game.Tap("car slot 2").Tap("Rent");
    game.WatchAd();
    game.AwaitSight("Rented");
    EXPECT_THAT(SavedData::PlayerData().unlockedCars, Contains(2));
}

}  // namespace

namespace {

/// Rents a car the given way and drives it; customizing waits until the car owned from the start is back in use.
void RentDriveAndGoBack(GameDriver& game, std::string_view way, std::string_view slot) {
    game.Tap("Cars").Tap(slot).Tap(way);
    if (way == "Rent") game.WatchAd();
    game.AwaitSight("Rented").Tap("showroom.select");
    const int rented = SavedData::Record().CurrentCar;
    EXPECT_NE(rented, 0);
    game.Tap("Back");
    EXPECT_FALSE(game.Sees("garage.customize"));

    game.Drive();
    EXPECT_EQ(GameManager::Instance()->car->name, GameManager::Instance()->Cars[rented].name);
    game.EndDrive();
    EXPECT_FALSE(game.Sees("garage.customize"));
    game.Tap("Cars").Tap("car slot 0").Tap("Back");
    EXPECT_EQ(SavedData::Record().CurrentCar, 0);
    EXPECT_TRUE(game.Sees("garage.customize"));
}

}  // namespace

TEST(GarageLoop, ARentedCarIsDrivenAtOnceAndCustomizeComesBackWithAnOwnedCar) {
    // The car for the video waits for a level that the player has not reached.
    for (const auto& [way, slot] : {std::pair{"Rent", "car slot 4"}, {"Rent With Gold", "car slot 3"}}) {
        SCOPED_TRACE(way);
        GameDriver game;
        game.StartInGarage({.gold = 80});
        RentDriveAndGoBack(game, way, slot);
    }
}
