/*
 * Settles the levels earned through XP, then brings the locks of cars and plates in line with the
 * player's level. The order matters: CheckForLevelUp may raise `currentLevel`, which UnlockCars
 * then reads. A level is a row index of the table throughout, and `claimedLevels` is what keeps a
 * row from being paid twice. Locks are written straight into the catalogue objects this component
 * shares, while the level and claims live in the player's record.
 */
#include "game/economy/levels/LevelProgressionManager.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/math/Scalar.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "game/economy/catalogue/GarageDatabase.h"
#include "game/economy/catalogue/NumberPlatesSO.h"
#include "game/economy/levels/LevelSlot.h"
#include "game/economy/levels/LevelsScriptable.h"
#include "game/economy/wallet/Wallet.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/SavedData.h"

void LevelProgressionManager::OnEnable() {
    CheckForLevelUp();
    UnlockCars();
}

void LevelProgressionManager::CheckForLevelUp() {
    PlayerData* player = SavedData::TryGetPlayerData();
    if (!player || !allLevels) return;
    const int count = static_cast<int>(std::ssize(allLevels->AllLevels));
    // A level from a save or the cloud may lie past the table; it counts as the last.
    if (player->currentLevel >= count - 1) return Log::Info("Max Level Reached");

    std::vector<int> gained;
    for (int level : allLevels->GetLevelsToUnlockByXP(player->WholeXP())) {
        // Compares by row, not by level number reached: if the XP covers rows 0 to 3 and 0 and 1
        // are claimed, 2 and 3 are gained.
        if (std::ranges::find(player->claimedLevels, level) == player->claimedLevels.end()) gained.push_back(level);
    }
    if (gained.empty()) return;

    // Kept for the panel, which shows the level held before this change. The rows in `gained`
    // ascend, so its last is the highest: at level 5 with only row 2 unclaimed, the maximum of 5
    // and 2 leaves the level at 5.
    const int before = player->currentLevel;
    // A row left unclaimed below the level (an older record) is paid, and the level never moves down.
    player->currentLevel = std::max(before, gained.back());
    // With the rows marked here, enabling the component again at the same XP gains nothing and
    // returns early.
    player->claimedLevels.insert(player->claimedLevels.end(), gained.begin(), gained.end());

    // Several levels may be gained at once; their awards are added up and paid in a single Wallet
    // call. The sums stop at the limit of int instead of overflowing.
    int coins = 0;
    int gold = 0;
    std::vector<int> plates;
    std::vector<int> cars;
    for (int level : gained) {
        const Level& row = allLevels->AllLevels[level];
        coins = math::SaturatingAdd(coins, row.coinsAward);
        gold = math::SaturatingAdd(gold, row.goldAward);
        if (row.unlocksPlate) plates.push_back(row.plateIndex);
        if (row.unlocksCar) cars.push_back(row.carIndex);
    }
    // A currency with nothing to pay is not reported as earned.
    const auto reported = [](int amount) { return amount > 0 ? Wallet::Report::Earned : Wallet::Report::None; };
    Wallet::Apply({Wallet::Grant(Wallet::Stat::Coins, coins, reported(coins)),
                   Wallet::Grant(Wallet::Stat::Gold, gold, reported(gold))},
                  {.announces = false, .source = "level"});
    // Plate gives null for an index outside the catalogue, so such a row unlocks no plate while
    // its coins and gold are still paid.
    for (int plate : plates) {
        if (PlatesClass* row = Plate(plate)) row->locked = false;
    }
    for (int car : cars) {
        if (CarDefinition* definition = garageDatabase ? garageDatabase->Find(car) : nullptr)
            definition->unlocked = true;
    }
    // Comes after the level, claims, wallet and locks have all changed, so the commit follows the
    // complete level-up.
    if (DataHandler* store = DataHandler::Instance()) store->CommitProgressMutation("level-up", true);
    UpdateUI(coins, gold, plates, cars, before);
}

// Works out the lock of each car and plate named in the table afresh, in both directions, so
// nothing depends on the state left by an earlier call or player.
void LevelProgressionManager::UnlockCars() {
    const PlayerData* player = SavedData::TryGetPlayerData();
    if (!player || !allLevels) return;
    // A level past the table counts as its last row: with ten rows, level 14 gives 9.
    const int last = std::min(player->currentLevel, static_cast<int>(std::ssize(allLevels->AllLevels)) - 1);
    for (int level = 0; level < std::ssize(allLevels->AllLevels); ++level) {
        const Level& row = allLevels->AllLevels[level];
        if (PlatesClass* plate = row.unlocksPlate ? Plate(row.plateIndex) : nullptr) plate->locked = level > last;
        CarDefinition* car = row.unlocksCar && garageDatabase ? garageDatabase->Find(row.carIndex) : nullptr;
        if (!car) continue;
        // A car in the player's list stays unlocked whatever the level. At level 3, the car of row
        // 5 is unlocked only if it is in that list; plates have no such exception.
        const bool owned = std::ranges::find(player->unlockedCars, row.carIndex) != player->unlockedCars.end();
        car->unlocked = level <= last || owned;
    }
}

void LevelProgressionManager::UpdateUI(int coins, int gold, const std::vector<int>& plates,
                                       const std::vector<int>& cars, int currentLevel) {
    if (previousLevel) previousLevel->SetText(std::to_string(currentLevel));
    // The level can come from a save with a large value, so adding one must not overflow.
    if (nextLevel) nextLevel->SetText(std::to_string(math::SaturatingAdd(currentLevel, 1)));
    // Hides every slot and starts again from the first, since Setup shows only the slots it fills
    // and rewards of an earlier level-up would otherwise remain.
    for (const Ref<LevelSlot>& slot : levelSlots) {
        if (slot) slot->Disable();
    }
    levelSlotIndex = 0;
    if (coins > 0) FillSlot(LevelRewardType::Currency, coinsSprite, Format::Grouped(coins));
    if (gold > 0) FillSlot(LevelRewardType::Currency, goldSprite, Format::Grouped(gold));
    for (int plate : plates) FillSlot(LevelRewardType::Plate, plateSprite, "", Plate(plate));
    for (int car : cars) {
        // `carSprites` may be shorter than the catalogue; a car without a picture still takes a
        // slot, with an empty sprite and its name.
        const bool pictured = car >= 0 && car < std::ssize(carSprites);
        const CarDefinition* definition = garageDatabase ? garageDatabase->Find(car) : nullptr;
        FillSlot(LevelRewardType::Car, pictured ? carSprites[car] : Sprite(),
                 definition ? definition->displayName : "");
    }
    SetActive(levelUpPanel, true);
}

void LevelProgressionManager::FillSlot(LevelRewardType type, const Sprite& sprite, const std::string& qty,
                                       const PlatesClass* plate) {
    // More rewards than slots: all were granted, and the panel shows those that fit.
    if (levelSlotIndex >= std::ssize(levelSlots)) return;
    if (LevelSlot* slot = levelSlots[levelSlotIndex++]) slot->Setup(type, sprite, qty, plate);
}

// Returns a pointer into the shared catalogue, through which callers change the lock. It must not
// be kept across a change to the size of `plates`.
PlatesClass* LevelProgressionManager::Plate(int index) const {
    if (!allPlates || index < 0 || index >= std::ssize(allPlates->plates)) return nullptr;
    return &allPlates->plates[index];
}
