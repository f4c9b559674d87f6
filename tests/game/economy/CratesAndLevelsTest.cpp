/*
 * Checks crate draws and level rewards by running the game classes on small tables built in the
 * tests. The crate tests fix the random source, open crates through ContaineManager, then compare
 * the player's balance with what CrateRewardPopup shows. The level tests set XP, level and claimed
 * rows in the DataHandler's player data, run LevelProgressionManager, and read back balances,
 * unlock flags and panel texts. The random source is shared by the whole process, so a test that
 * replaces it has to put it back.
 */
#include <gmock/gmock.h>

#include "engine/ui/Ui.h"
#include "game/economy/catalogue/GarageDatabase.h"
#include "game/economy/catalogue/NumberPlatesSO.h"
#include "game/economy/crates/ContaineManager.h"
#include "game/economy/crates/ContainerRandomizer.h"
#include "game/economy/crates/CrateRewardPopup.h"
#include "game/economy/levels/LevelProgressionManager.h"
#include "game/economy/levels/LevelSlot.h"
#include "game/economy/levels/LevelsScriptable.h"
#include "game/economy/wallet/TopBarHUD.h"
#include "game/playerdata/DataHandler.h"
#include "support/EngineTest.h"

namespace {

using Type = ContainerRewardType;

// The weights add up to 4, so the three entries own the stretches up to 0.25, 0.5 and 1.0. A draw
// exactly on a border belongs to the entry below it: 0.25 still gives car 0 and 0.26 gives car 1.
// A draw of 1.0 must give the last entry and not run past the list.
TEST(CrateDraw, WeightsShareTheRangeAndTheTopEndFallsOnTheLast) {
    const std::vector<RewardDefinition> list = {
        {.weight = 1, .carId = 0}, {.weight = 1, .carId = 1}, {.weight = 2, .carId = 2}};
    const std::pair<double, int> draws[] = {{0.0, 0}, {0.25, 0}, {0.26, 1}, {0.5, 1}, {0.51, 2}, {1.0, 2}};
    for (const auto& [value, expected] : draws) {
        ContainerRandomizer::ReplaceSource([value] { return value; });
        EXPECT_EQ(ContainerRandomizer::GetRandomReward(list).carId, expected) << "at " << value;
    }
    // An empty function removes the replacement, which would otherwise stay in place for the tests
    // that follow.
    ContainerRandomizer::ReplaceSource({});
}

// A half goes to the even ten: 125 is 12.5 tens and becomes 120, while 135 is 13.5 tens and
// becomes 140. Rounding halves up would give 130 for the first. Keys and cars are counts, so 7 and
// 1 pass through unchanged.
TEST(CrateDraw, CoinsAndGoldRoundToTensWithHalvesToEven) {
    const std::tuple<int, Type, int> cases[] = {
        {125, Type::Coins, 120}, {135, Type::Coins, 140}, {124, Type::Gold, 120}, {126, Type::Gold, 130},
        {15, Type::Gold, 20},    {105, Type::Coins, 100}, {7, Type::Keys, 7},     {1, Type::Car, 1}};
    for (const auto& [value, type, expected] : cases)
        EXPECT_EQ(RewardResult::RoundAmount(value, type), expected) << value << " of " << NameOf(type);
}

class Crates : public EngineTest {
protected:
    Crates() {
        const BuildScope scope;
        auto& canvas = ui::ScreenCanvas("Canvas");
        popup = canvas.GetObject().Add<CrateRewardPopup>();
        popup->popup = ui::Group(canvas, "Popup").Hidden().GetObject();
        // The row itself serves as the image object and also holds the label, so hiding an image
        // hides its amount with it.
        for (auto [image, text] : {std::pair{&popup->coinsImg, &popup->coinsTxt},
                                   {&popup->goldsImg, &popup->goldsTxt},
                                   {&popup->keysImg, &popup->keysTxt},
                                   {&popup->carsImg, &popup->carsTxt}}) {
            auto& line = ui::Row(*popup->popup);
            *image = line.GetObject();
            *text = ui::Label(line, "0");
        }
        opener = scene::NewObject("Crates").Add<ContaineManager>();
        opener->crateRewardPopup = popup;
    }

    // Runs after a failed test too, so a source fixed by one test cannot steer the draws of the
    // next.
    ~Crates() override { ContainerRandomizer::ReplaceSource({}); }

    PlayerData& Progress() { return store.inGameData->playerData; }

    DataHandler& store = scene::NewManager<DataHandler>();
    Ref<CrateRewardPopup> popup;
    Ref<ContaineManager> opener;
};

// With a single entry in the table the draw cannot change the outcome, so the random source is
// left alone. Ten crates of one car each are summed into one line reading 10.
TEST_F(Crates, TenCratesOfCarsShowOnlyTheCarsLine) {
    opener->config =
        ContainerConfig{.withoutRarityGroups = {{.type = Type::Car, .minAmount = 1, .maxAmount = 1, .carId = 3}}};
    opener->OpenTen();
    EXPECT_TRUE(popup->popup->IsActive());
    EXPECT_FALSE(popup->coinsImg->IsActive() || popup->goldsImg->IsActive() || popup->keysImg->IsActive());
    EXPECT_EQ(popup->carsTxt->GetText(), "10");
    EXPECT_EQ(Progress().coins, 0);
}

TEST_F(Crates, OneCrateCreditsItsDrawAndTenAddUp) {
    // A draw of 0.0 gives the minimum amount, 15, which rounds to 20.
    ContainerRandomizer::ReplaceSource([] { return 0.0; });
    opener->config = ContainerConfig{.withoutRarityGroups = {{.type = Type::Gold, .minAmount = 15, .maxAmount = 40}}};
    opener->OpenOne();
    EXPECT_EQ(Progress().gold, 20);
    EXPECT_EQ(popup->goldsTxt->GetText(), "20");
    EXPECT_FALSE(popup->coinsImg->IsActive());
    opener->OpenTen();
    // Rounding happens per crate before adding: ten times 20 is 200, where rounding the sum of ten
    // 15s would give 150. The balance is 20 + 200 = 220, while the popup shows only the latest
    // opening.
    EXPECT_EQ(Progress().gold, 220);
    EXPECT_EQ(popup->goldsTxt->GetText(), "200");
}

TEST_F(Crates, TenCratesThatWinNothingLeaveTheTopBarShown) {
    auto& bar = scene::NewObject("Top Bar").Add<TopBarHUD>();
    // The bar to hide is a child, so the object that carries TopBarHUD stays active while the bar
    // is gone.
    bar.hudParent = bar.GetObject().AddChild("Bar");
    popup->topBarHUD = bar;
    // A table that can draw nothing: 0 to 4 coins round down to 0.
    opener->config = ContainerConfig{.withoutRarityGroups = {{.type = Type::Coins, .minAmount = 0, .maxAmount = 4}}};
    opener->OpenTen();
    EXPECT_FALSE(popup->popup->IsActive());
    EXPECT_TRUE(bar.hudParent->IsActive()) << "the top bar stays gone with no popup to close";

    // A single crate opens the popup even when it wins 0 coins. The bar is then hidden, and Close
    // must bring it back.
    opener->OpenOne();
    EXPECT_TRUE(popup->popup->IsActive());
    EXPECT_FALSE(bar.hudParent->IsActive());
    popup->Close();
    EXPECT_TRUE(bar.hudParent->IsActive());
}

/// Rows of 0, 100, 200 and 300 XP; row 2 puts car 1 on sale, and row 3 car 2 and plate 1.
class Levels : public EngineTest {
protected:
    // The index of a row is its level number. The catalogue and plate lists are indexed by
    // carIndex and plateIndex, so their order matters: car 1 is the Coupe and plate 1 the locked
    // "25".
    Levels() {
        table->AllLevels = {{.xpRequired = 0},
                            {.xpRequired = 100, .goldAward = 5, .coinsAward = 500},
                            {.xpRequired = 200, .goldAward = 10, .coinsAward = 1000, .unlocksCar = true, .carIndex = 1},
                            {.xpRequired = 300,
                             .goldAward = 15,
                             .coinsAward = 1500,
                             .unlocksCar = true,
                             .carIndex = 2,
                             .unlocksPlate = true,
                             .plateIndex = 1}};
        plates->plates = {{.plateEnglishNumbers = "1"}, {.plateEnglishNumbers = "25", .locked = true}};
        catalogue->cars = {{.displayName = "Starter"}, {.displayName = "Coupe"}, {.displayName = "Pickup"}};
        const BuildScope scope;
        auto& canvas = ui::ScreenCanvas("Canvas");
        levels = canvas.GetObject().Add<LevelProgressionManager>();
        levels->allLevels = table;
        levels->garageDatabase = catalogue;
        levels->allPlates = plates;
        levels->levelUpPanel = ui::Group(canvas, "Panel").Hidden().GetObject();
        levels->previousLevel = ui::Label(canvas, "");
        levels->nextLevel = ui::Label(canvas, "");
        // Two slots are fewer than the rewards of a jump over several levels, which lets a test
        // check that a reward without a slot is still granted.
        for (int i = 0; i < 2; ++i) {
            auto& slot = ui::Group(*levels->levelUpPanel, "Slot").GetObject().Add<LevelSlot>();
            slot.currencyText = ui::Label(slot.GetObject(), "");
            slot.levelPlates = ui::Group(slot.GetObject(), "Plate").GetObject();
            slot.levelPlates->Add<LevelPlates>().arabicNumbers = ui::Label(*slot.levelPlates, "");
            levels->levelSlots.push_back(slot);
        }
    }

    PlayerData& Progress() { return store.inGameData->playerData; }

    DataHandler& store = scene::NewManager<DataHandler>();
    std::shared_ptr<LevelsScriptable> table = std::make_shared<LevelsScriptable>();
    std::shared_ptr<GarageDatabase> catalogue = std::make_shared<GarageDatabase>();
    std::shared_ptr<CarPlateScriptable> plates = std::make_shared<CarPlateScriptable>();
    Ref<LevelProgressionManager> levels;
};

// A level counts as reached when XP meets the threshold of the row after it: level 2 needs the 300
// of row 3, so 299 XP stops at level 1. The comparison includes the threshold itself.
TEST_F(Levels, LevelsReachedAreThoseWhoseThresholdTheXPMeets) {
    EXPECT_THAT(table->GetLevelsToUnlockByXP(299), testing::ElementsAre(0, 1));
    EXPECT_THAT(table->GetLevelsToUnlockByXP(300), testing::ElementsAre(0, 1, 2));
    EXPECT_EQ(table->GetPointsTillLevel(2), 300.f);
}

TEST_F(Levels, TwoLevelsAtOnceAreClaimedTogetherAndSaved) {
    // The fraction must not lift the player further: 300.9 gives the same levels as 300.
    Progress().XP = 300.9f;
    levels->CheckForLevelUp();
    EXPECT_EQ(Progress().currentLevel, 2);
    EXPECT_THAT(Progress().claimedLevels, testing::ElementsAre(0, 1, 2));
    // Rows 0, 1 and 2 are paid: 0 + 500 + 1000 coins and 0 + 5 + 10 gold. Row 3's 1500 coins are
    // not part of it.
    EXPECT_EQ(Progress().coins, 1500);
    EXPECT_EQ(Progress().gold, 15);
    EXPECT_TRUE(catalogue->cars[1].unlocked);
    EXPECT_EQ(levels->previousLevel->GetText(), "0");
    EXPECT_EQ(levels->nextLevel->GetText(), "1");
    EXPECT_TRUE(levels->levelUpPanel->IsActive());
    EXPECT_EQ(levels->levelSlots[0]->currencyText->GetText(), "1,500");
    EXPECT_EQ(levels->levelSlots[1]->currencyText->GetText(),
              "15");  // the car does not fit, and is on sale all the same
    // Both levels go into one saved change, not one per level.
    EXPECT_EQ(LogWatcher::Count("Progress mutation committed: level-up"), 1);

    // Hidden by hand, so that a second check that wrongly showed the panel again would be noticed.
    levels->levelUpPanel->SetActive(false);
    levels->CheckForLevelUp();  // nothing new
    EXPECT_FALSE(levels->levelUpPanel->IsActive());
}

TEST_F(Levels, ALevelPastTheTableCountsAsTheLastAndGrantsNothing) {
    Progress().currentLevel = 1000;
    // 3e9 is above the largest int, 2147483647, so this XP cannot be handled as an int.
    Progress().XP = 3e9f;
    Progress().coins = std::numeric_limits<int>::max();
    levels->CheckForLevelUp();
    levels->UnlockCars();
    EXPECT_EQ(LogWatcher::Count("Max Level Reached"), 1);
    EXPECT_TRUE(catalogue->cars[1].unlocked && catalogue->cars[2].unlocked);
    EXPECT_EQ(Progress().coins, std::numeric_limits<int>::max());

    Progress().currentLevel = 0;
    Progress().claimedLevels = {0};
    // Rows 1 to 3 now become due and carry 3000 coins, but a balance already at the int maximum
    // has to stay there and not wrap to a negative number. The level stops at 3, the last row.
    Progress().XP = 1e10f;
    levels->CheckForLevelUp();
    EXPECT_EQ(Progress().coins, std::numeric_limits<int>::max());
    EXPECT_EQ(Progress().currentLevel, 3);
}

TEST_F(Levels, AnUnclaimedRowBelowTheLevelIsPaidWithoutLoweringTheLevel) {
    Progress().currentLevel = 2;
    // Row 1 is the gap. Only its 500 coins are paid; row 2 is already claimed and its 1000 are not
    // paid again.
    Progress().claimedLevels = {0, 2};
    Progress().XP = 300;
    levels->CheckForLevelUp();
    levels->UnlockCars();
    EXPECT_EQ(Progress().currentLevel, 2);
    EXPECT_EQ(Progress().coins, 500);
    EXPECT_TRUE(catalogue->cars[1].unlocked);
}

// The catalogue and plates outlive an account change, so UnlockCars must lock what the new level
// does not include as well as unlock what it does.
TEST_F(Levels, AnotherAccountSeesOnlyTheCarsOfItsOwnLevel) {
    Progress().currentLevel = 3;
    levels->UnlockCars();
    ASSERT_TRUE(catalogue->cars[2].unlocked);
    ASSERT_FALSE(plates->plates[1].locked);
    store.ResetToFreshData();  // as a sign-in of another player does
    levels->UnlockCars();
    EXPECT_FALSE(catalogue->cars[1].unlocked || catalogue->cars[2].unlocked);
    EXPECT_TRUE(plates->plates[1].locked);
}

TEST_F(Levels, APlateShowsInPlateSlotsAloneWithItsDigitsInBothScripts) {
    LevelSlot& slot = *levels->levelSlots[0];
    slot.Setup(LevelRewardType::Plate, {}, "", &plates->plates[1]);
    // Asks for the object's own flag because the panel above it is still hidden, which would make
    // IsActive false either way.
    EXPECT_TRUE(slot.levelPlates->IsActiveSelf());
    EXPECT_EQ(slot.levelPlates->Get<LevelPlates>()->arabicNumbers->GetText(), "\u0662\u0665");
    // The same slot is set up again, so the plate left from the earlier reward has to be hidden.
    slot.Setup(LevelRewardType::Currency, {}, "100");
    EXPECT_FALSE(slot.levelPlates->IsActiveSelf());
}

}  // namespace
