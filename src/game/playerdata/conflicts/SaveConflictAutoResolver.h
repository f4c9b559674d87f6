#pragma once

#include <cstdint>
#include <string_view>

struct PlayerProgressV2;

enum class SaveConflictWinner { Local, Cloud };

/// Settles the conflicts that only mean that both sides moved on, so that the player keeps the richer save.
namespace SaveConflictAutoResolver {

bool IsDivergenceReason(std::string_view reason);

/// More cars win, then more coins and gold, then the higher level. A tie goes to the cloud.
SaveConflictWinner Decide(const PlayerProgressV2& local, const PlayerProgressV2& cloud);

int64_t GoldAndCoins(const PlayerProgressV2& progress);

}  // namespace SaveConflictAutoResolver
