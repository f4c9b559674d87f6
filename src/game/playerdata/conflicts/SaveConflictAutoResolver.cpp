/*
 * Ranks two progress records by a few totals and picks the higher, without merging them.
 */
#include "game/playerdata/conflicts/SaveConflictAutoResolver.h"

#include <tuple>

#include "game/playerdata/envelope/SaveEnvelopeV2.h"

bool SaveConflictAutoResolver::IsDivergenceReason(std::string_view reason) {
    return reason == "equal-progress-version-divergent" || reason == "legacy-both-real-divergent";
}

SaveConflictWinner SaveConflictAutoResolver::Decide(const PlayerProgressV2& local, const PlayerProgressV2& cloud) {
    // Tuples compare left to right, so a later field counts only when the earlier ones tie: 5 cars
    // with 100 coins beat 4 cars with 9000.
    const auto rank = [](const PlayerProgressV2& progress) {
        return std::tuple(progress.unlockedCars.size(), GoldAndCoins(progress), progress.currentLevel);
    };
    return rank(cloud) >= rank(local) ? SaveConflictWinner::Cloud : SaveConflictWinner::Local;
}

int64_t SaveConflictAutoResolver::GoldAndCoins(const PlayerProgressV2& progress) {
    // Widening before the addition keeps two large balances from overflowing int.
    return int64_t{progress.coins} + progress.gold;
}
