/*
 * Checks that the economy's tables agree with one another and with the car and plate catalogues.
 * Levels, cars and plates point at each other by index and by level, and the tests follow these
 * links in both directions, since one direction alone would miss a stray entry. Store items and
 * crate rewards are then checked one at a time for kind, price, id, amount and picture.
 */
#include <set>

#include <gmock/gmock.h>

#include "content/cars/CarPlates.h"
#include "content/cars/Cars.h"
#include "content/economy/EconomyTables.h"
#include "engine/ui/Sprite.h"
#include "game/economy/catalogue/GarageDatabase.h"
#include "game/economy/catalogue/NumberPlatesSO.h"
#include "support/EngineTest.h"

namespace {

using EconomyTables = EngineTest;
using SKV::IAP::IAPItemData;

// Copies the four tabs into one list. An item that stands on two tabs comes twice, which the check
// for repeated ids then reports if the item is free.
std::vector<IAPItemData> AllItems() {
    const SKV::IAP::StoreCatalogue& store = economy::Store();
    std::vector<IAPItemData> items;
    for (const auto* tab : {&store.gold, &store.coin, &store.crates, &store.bundles})
        items.insert(items.end(), tab->begin(), tab->end());
    return items;
}

// The range is checked before the thumbnail is asked for. A failed ASSERT leaves only this helper,
// and the test that called it goes on.
void ExpectPicturedCar(int index, std::string_view where) {
    const auto& catalogue = *cars::Catalogue();
    ASSERT_GE(index, 0) << where;
    ASSERT_LT(index, std::ssize(catalogue.cars)) << where;
    EXPECT_TRUE(static_cast<bool>(cars::Thumbnail(index))) << where << " names car " << index;
}

TEST_F(EconomyTables, TheLevelTableStartsFreeGrowsAndPutsEachLevelCarOnSaleAtItsLevel) {
    const std::vector<Level>& rows = economy::Levels()->AllLevels;
    // Needs at least three rows, so that the awards of two paying levels can be compared.
    ASSERT_GT(rows.size(), 2u);
    EXPECT_EQ(rows[0].xpRequired, 0);
    EXPECT_EQ(rows[0].coinsAward + rows[0].goldAward, 0);
    EXPECT_FALSE(rows[0].unlocksCar);
    for (size_t level = 1; level < rows.size(); ++level) {
        EXPECT_GT(rows[level].xpRequired, 0) << "level " << level;
        // Level 1 is not compared with row 0, which awards nothing; growth is first asked of level
        // 2 over level 1.
        if (level > 1) {
            EXPECT_GT(rows[level].coinsAward, rows[level - 1].coinsAward) << "level " << level;
            EXPECT_GT(rows[level].goldAward, rows[level - 1].goldAward) << "level " << level;
        }
        if (rows[level].unlocksCar) ExpectPicturedCar(rows[level].carIndex, "the level table");
    }

    const auto& catalogue = cars::Catalogue()->cars;
    for (int car = 0; car < std::ssize(catalogue); ++car) {
        const int level = catalogue[car].xpLevel;
        // The level is checked against the table's size before it serves as an index. A car with
        // level 7 must be the one that row 7 unlocks; a car with level 0 gives false on both sides
        // and passes.
        const bool unlockedThere =
            level > 0 && level < std::ssize(rows) && rows[level].unlocksCar && rows[level].carIndex == car;
        EXPECT_EQ(level > 0, unlockedThere) << catalogue[car].displayName << " at level " << level;
    }
    // The way back, from row to car. If rows 5 and 9 both unlocked car 3, the loop above would
    // look only at the row that car 3 names, but here one of the two must fail because a car holds
    // a single level.
    for (size_t level = 1; level < rows.size(); ++level) {
        if (rows[level].unlocksCar)
            EXPECT_EQ(catalogue[rows[level].carIndex].xpLevel, static_cast<int>(level)) << "level " << level;
    }
}

TEST_F(EconomyTables, EachLevelPlateIsAPicturedPlateThatWaitsForThatLevel) {
    const std::vector<Level>& rows = economy::Levels()->AllLevels;
    const PlateCatalogue& plates = *cars::Plates();
    for (int index = 0; index < plates.Count(); ++index) {
        const int level = plates.At(index)->Plates->levelRequired;
        // A plate without a level above zero is tied to no row, so there is nothing to look up.
        if (level <= 0) continue;
        ASSERT_LT(level, std::ssize(rows)) << "plate " << index;
        EXPECT_TRUE(rows[level].unlocksPlate && rows[level].plateIndex == index) << "plate " << index;
    }
    for (size_t level = 0; level < rows.size(); ++level) {
        if (!rows[level].unlocksPlate) continue;
        const NumberPlatesSO* plate = plates.At(rows[level].plateIndex);
        // Ends the test on a null plate before the lines below read through it.
        ASSERT_NE(plate, nullptr) << "level " << level;
        EXPECT_TRUE(static_cast<bool>(plate->plateBackgroundSprite)) << "level " << level;
        EXPECT_TRUE(plate->Plates->locked) << "level " << level << " puts on sale a plate that is never locked";
        EXPECT_EQ(plate->Plates->levelRequired, static_cast<int>(level)) << "level " << level;
    }
}

TEST_F(EconomyTables, StoreItemsAreOfKindsThatPayOutAndFreeOnesHaveTheirOwnIds) {
    std::set<std::string> ids;
    for (const IAPItemData& item : AllItems()) {
        EXPECT_FALSE(item.isCar || item.isPlate) << item.itemId;
        // A paid item priced in gold may not be a crate, while a free one or one priced in keys
        // may.
        if (!item.isFreeItem && item.IsGoldPriced()) EXPECT_FALSE(item.isCrate) << item.itemId;
        EXPECT_TRUE(item.isFreeItem || item.IsGoldPriced() || item.IsKeyPriced()) << item.itemId << " has no price";
        // Only free items must have an id of their own; from here on paid ones are not looked at.
        if (!item.isFreeItem) continue;
        EXPECT_FALSE(item.itemId.empty());
        EXPECT_TRUE(ids.insert(item.itemId).second) << item.itemId << " twice";
    }
}

TEST_F(EconomyTables, TheCrateHoldsRoundableAmountsAndPicturedCars) {
    const ContainerConfig& crate = economy::Crate();
    // An empty crate would pass the loop without a single check.
    ASSERT_FALSE(crate.withoutRarityGroups.empty());
    for (const RewardDefinition& reward : crate.withoutRarityGroups) {
        if (reward.type == ContainerRewardType::Coins || reward.type == ContainerRewardType::Gold)
            EXPECT_GE(reward.minAmount, 10) << NameOf(reward.type);
        if (reward.type == ContainerRewardType::Car) {
            ExpectPicturedCar(reward.carId, "the crate");
            EXPECT_TRUE(cars::Catalogue()->cars[reward.carId].unlockedByCrate) << reward.carId;
        }
        EXPECT_GT(reward.weight, 0.f);
    }
}

}  // namespace
