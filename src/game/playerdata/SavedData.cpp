/*
 * Reads and writes go straight to the record `DataHandler` holds at that moment, with nothing
 * cached here. Each change, whether an addition or a spend, ends in `Set`, which writes the value
 * and raises `OnStatChanged`. XP takes its own path because it is stored as a float.
 */
#include "game/playerdata/SavedData.h"

#include "engine/math/Scalar.h"
#include "game/playerdata/DataHandler.h"

namespace SavedData {
namespace {

// XP has no int to refer to and would hit the throw, so `Get` and `Set` branch on it first.
int& Currency(Stat stat) {
    switch (stat) {
        case Stat::Coins: return PlayerData().coins;
        case Stat::Keys: return PlayerData().keys;
        case Stat::Gold: return PlayerData().gold;
        default: throw std::out_of_range("stat");
    }
}

}  // namespace

ProgressRecord& Record() {
    if (DataHandler* store = DataHandler::Instance()) return *store->inGameData;
    throw std::logic_error(
        "SavedData was accessed before DataHandler/inGameData/playerData was ready. Ensure DataHandler is initialized "
        "before calling SavedData.");
}

::PlayerData& PlayerData() {
    return Record().playerData;
}

::PlayerData* TryGetPlayerData() {
    return DataHandler::Instance() ? &PlayerData() : nullptr;
}

int Get(Stat stat) {
    return stat == Stat::XP ? PlayerData().WholeXP() : Currency(stat);
}

void Set(Stat stat, int value, bool clampToZero) {
    // Clamping precedes the comparison: setting -5 on a balance of 0 becomes 0 and raises nothing.
    if (clampToZero) value = std::max(value, 0);
    const int old = Get(stat);
    if (value == old) return;
    if (stat == Stat::XP) {
        PlayerData().XP = static_cast<float>(value);
    } else {
        Currency(stat) = value;
    }
    // Raised after the write, so a listener that calls `Get` sees the new value.
    OnStatChanged.Raise(stat, old, value);
}

void Add(Stat stat, int delta, bool clampToZero) {
    if (delta != 0) Set(stat, math::SaturatingAdd(Get(stat), delta), clampToZero);
}

bool TrySpend(Stat stat, int amount) {
    // A zero or negative price succeeds without touching the balance, so a negative amount cannot
    // add currency.
    if (amount <= 0) return true;
    const int balance = Get(stat);
    if (balance < amount) return false;
    Set(stat, balance - amount);
    return true;
}

void AddCoins(int amount) {
    Add(Stat::Coins, amount);
}

void AddKeys(int amount) {
    Add(Stat::Keys, amount);
}

void AddGold(int amount) {
    Add(Stat::Gold, amount);
}

void AddXP(int amount) {
    Add(Stat::XP, amount);
}

bool TrySpendGold(int amount) {
    return TrySpend(Stat::Gold, amount);
}

}  // namespace SavedData
