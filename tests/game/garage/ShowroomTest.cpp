/*
 * Checks browsing, equipping and buying cars through the showroom's manager, and the labels and
 * buttons its binder shows. The manager's index names the car on the stand, owned or not, while
 * the record's CurrentCar moves when an owned car is reached or one is bought. A purchase takes
 * the price from the record, adds the car to the owned list and equips it. A card's highlight and
 * the filling of the stats bars are tested apart from that flow.
 */
#include "engine/platform/Preferences.h"
#include "engine/ui/Ui.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/economy/catalogue/GarageDatabase.h"
#include "game/garage/showroom/CarSelectionManager.h"
#include "game/garage/showroom/CarSelectionSlot.h"
#include "game/garage/showroom/CarSelectionUIBinder.h"
#include "game/garage/showroom/CarStatsBarView.h"
#include "game/garage/showroom/CardHighlightOnPress.h"
#include "game/playerdata/DataHandler.h"
#include "game/social/leaderboard/LeaderboardIntegration.h"
#include "support/EngineTest.h"

using testing::ElementsAre;

namespace {

/// Ten cars: even ones cost 5,000 coins, odd ones 40 gold; all are on sale.
class Showroom : public EngineTest {
protected:
    Showroom() {
        auto cars = std::make_shared<GarageDatabase>();
        for (int i = 0; i < 10; ++i) {
            // Both prices are filled in for every car; unlockedByCoins decides which one counts.
            cars->cars.push_back({.displayName = "Car " + std::to_string(i),
                                  .unlockedByCoins = i % 2 == 0,
                                  .coins = 5000,
                                  .gold = 40,
                                  .unlocked = true});
        }
        Progress().unlockedCars = {0};
        const BuildScope scope;
        manager = scene::NewObject("Showroom").Add<CarSelectionManager>();
        manager->database = cars;
        manager->previewRoot = scene::NewObject("Stand");
        auto& canvas = ui::ScreenCanvas("Canvas");
        binder = canvas.GetObject().Add<CarSelectionUIBinder>();
        binder->manager = manager;
        binder->buyButton = ui::Button(canvas, "Buy").Named("Buy").OnClick(*binder, &CarSelectionUIBinder::OnClickBuy);
        binder->carNameLabelGarage = ui::Label(canvas).Named("Name");
    }

    PlayerData& Progress() { return store.inGameData->playerData; }

    DataHandler& store = scene::NewManager<DataHandler>();
    Ref<CarSelectionManager> manager;
    Ref<CarSelectionUIBinder> binder;
};

TEST_F(Showroom, BrowsingWrapsAndEquipsOnlyOwnedCars) {
    Progress().unlockedCars = {0, 9};
    Step();
    // Going back from car 0 wraps to 9, which is owned and so becomes the current car. Two steps
    // forward pass 0, also owned, and end on 1, which is not, so 0 stays equipped.
    manager->PreviousCar();
    EXPECT_EQ(manager->Index(), 9);
    EXPECT_EQ(store.inGameData->CurrentCar, 9);
    manager->NextCar();
    manager->NextCar();
    EXPECT_EQ(manager->Index(), 1);
    EXPECT_EQ(store.inGameData->CurrentCar, 0);
    // The title names the car on the stand, not the equipped one, and Buy gives its price.
    EXPECT_EQ(TextOf("Name"), "Car 1");
    EXPECT_EQ(TextOf("Buy"), "Buy for 40 Gold");
    // An index past the ten cars is brought down to the last one.
    manager->OnCarTapped(50);
    EXPECT_EQ(manager->Index(), 9);

    Progress().unlockedCars = {3};
    manager->OnCarTapped(3);
    // With one owned car the search comes full circle in either direction and finds the same car
    // again.
    manager->NextOwnedCar();
    EXPECT_EQ(manager->Index(), 3);
    EXPECT_EQ(manager->FindNextOwnedIndex(3, -1), 3);
}

TEST_F(Showroom, IndexesFromABadSaveNameNoCarAndUnlockNone) {
    store.inGameData->CurrentCar = 99;
    Step();
    manager->OnCarTapped(4);
    EXPECT_EQ(manager->GetEquippedCarName(), "");
    EXPECT_EQ(TextOf("Name"), "Car 4");
    EXPECT_EQ(manager->GetCar(-1), nullptr);
    // 10 is the first index past the end; neither it nor -2 may reach the owned list.
    manager->UnlockCarFromCrate(10);
    manager->UnlockCarFromCrate(-2);
    EXPECT_THAT(Progress().unlockedCars, ElementsAre(0));
}

TEST_F(Showroom, APurchaseTakesTheExactPriceInItsCurrencyThenEquips) {
    Progress().coins = 4999;
    Progress().gold = 40;
    Step();
    manager->OnCarTapped(2);
    EXPECT_TRUE(Sees("Buy"));
    // One coin short, the button is shown but cannot be pressed, which Tap reports by throwing.
    EXPECT_ANY_THROW(Tap("Buy"));
    Progress().coins = 5000;
    // The coins were changed directly in the record, so the binder is told to look again before
    // the button is tapped.
    binder->RefreshAll();
    Tap("Buy");
    EXPECT_EQ(Progress().coins, 0);
    EXPECT_FALSE(Sees("Buy"));

    manager->OnCarTapped(3);
    manager->BuyCurrentCar();
    // A repeated call must not charge or add the car twice. The log counts two commits, one for
    // car 2 and one for car 3.
    manager->BuyCurrentCar();
    EXPECT_EQ(Progress().gold, 0);
    EXPECT_THAT(Progress().unlockedCars, ElementsAre(0, 2, 3));
    EXPECT_EQ(store.inGameData->CurrentCar, 3);
    EXPECT_EQ(LogWatcher::Count("[SaveIntegrity] Progress mutation committed: car-purchase"), 2);
}

TEST_F(Showroom, TheUploadThatAGoldCarStartsCarriesItsGoldSpent) {
    ASSERT_TRUE(store.PrepareForAuthenticatedAccountSwitch());
    NakamaSessionHolder::SetSession(std::make_shared<backend::Session>(backend::Session{.userId = "ann"}));
    ASSERT_TRUE(store.SelectAuthenticatedSaveSlot("ann", false, "", false));
    store.FinishCloudSync();
    scene::NewObject("Leaderboards").Add<LeaderboardIntegration>();
    Step();
    std::vector<int> uploadedSpent;
    // The spent gold is read at the moment the upload is asked for. It must already be 40 then, or
    // the uploaded progress would lack this purchase.
    store.OnCloudUploadRequested.Add(
        [&](const std::string&) { uploadedSpent.push_back(Progress().playerStats.goldSpent); });
    // Set after the save slot was chosen, so the purchase starts from known values whatever that
    // slot held.
    Progress().unlockedCars = {0};
    Progress().gold = 40;
    manager->OnCarTapped(3);
    manager->BuyCurrentCar();
    EXPECT_THAT(Progress().unlockedCars, ElementsAre(0, 3));
    EXPECT_THAT(uploadedSpent, ElementsAre(40));
}

TEST_F(Showroom, TheArrowsOntoALockedCarNameItsLevel) {
    CarDefinition& locked = manager->database->cars[4];
    locked.unlocked = false;
    locked.xpLevel = 6;
    Preferences::SetString("lang", "en");
    {
        const BuildScope scope;
        auto& unlock = ui::Button(ui::ScreenCanvas("Actions"), "").Named("Unlock");
        unlock.GetObject().Add<CarSelectionUnlockButton>().mainText = unlock.label;
        binder->unlockButton = unlock.GetObject();
    }
    Step();
    // Car 3 is on sale, so the step to car 4 is what must bring up the level text. The next step,
    // to car 5, has to take the button away again.
    manager->OnCarTapped(3);
    manager->NextCar();
    EXPECT_EQ(TextOf("Unlock"), "Unlock on Level 6");
    manager->NextCar();
    EXPECT_FALSE(Sees("Unlock"));
}

TEST_F(Showroom, ACardLightsUpOnlyWhileItIsPressed) {
    {
        const BuildScope scope;
        auto& card = ui::CardButton(ui::ScreenCanvas("Cards"), "Card").Size(264, 212);
        // Nothing here hides the light, so the first check shows that the component does it.
        const Ref<Object> light = ui::Shape(card, theme::kWhite).Named("Light").Stretch().GetObject();
        card.GetObject().Add<CardHighlightOnPress>().highlight = light;
    }
    Step();
    EXPECT_FALSE(Sees("Light"));
    Press("Card").Step();
    EXPECT_TRUE(Sees("Light"));
    Release("Card").Step();
    EXPECT_FALSE(Sees("Light"));
}

TEST(CarStatsBars, FillFromTheirRanges) {
    const struct {
        float a, b, v, filled;
    } cases[] = {{120, 400, 120, 0}, {120, 400, 100, 0}, {120, 400, 260, 0.5f}, {3, 12, 12, 1}, {5, 5, 5, 0}};
    // The share is (v - a) / (b - a), as in (260 - 120) / 280 = 0.5. A value under the range gives
    // 0, and so does a range of no width, where the divisor would be zero.
    for (const auto& [a, b, v, filled] : cases) EXPECT_FLOAT_EQ(CarStatsBarView::InvLerp(a, b, v), filled);
}

}  // namespace
