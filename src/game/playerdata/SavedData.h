#pragma once

#include "engine/core/Event.h"
#include "game/playerdata/records/ProgressRecord.h"

/// The player's currencies and experience. It never saves: follow a change with `DataHandler::SaveData` or
/// `CommitProgressMutation`. Without a `DataHandler`, whatever needs the record throws.
namespace SavedData {

enum class Stat { Coins, Keys, Gold, XP };

/// The stat, its old value and its new; only when they differ.
inline Event<Stat, int, int> OnStatChanged;

/// The active record and its progress. Good for this frame only: ask again instead of keeping them.
ProgressRecord& Record();
::PlayerData& PlayerData();
/// Null without a `DataHandler`.
::PlayerData* TryGetPlayerData();

int Get(Stat stat);
void Set(Stat stat, int value, bool clampToZero = true);
/// Stops at the limits of int.
void Add(Stat stat, int delta, bool clampToZero = true);
/// False, with nothing spent, when the balance is too low.
bool TrySpend(Stat stat, int amount);

void AddCoins(int amount);
void AddKeys(int amount);
void AddGold(int amount);
void AddXP(int amount);
bool TrySpendGold(int amount);

}  // namespace SavedData
