/*
 * Changes balances in two stages: the spends are tested first, and only if they fit is an amount
 * written. `Apply` works on the player's record and `ApplyTo` on a given one, with the same test
 * and the same limits. After the balances `Apply` raises the balance event, saves or commits,
 * counts the gold and sends the reports, in that order.
 */
#include "game/economy/wallet/Wallet.h"

#include <array>
#include <functional>

#include "engine/math/Scalar.h"
#include "game/playerdata/DataHandler.h"
#include "game/services/analytics/EconomyEventReporter.h"

namespace Wallet {
namespace {

/// The balance after `delta`, stopped at the limits of int and at 0.
int After(int balance, int delta) {
    // 2147483600 plus 100 stops at 2147483647, and 30 minus 50 gives 0.
    return std::max(math::SaturatingAdd(balance, delta), 0);
}

int Read(const PlayerData& player, Stat stat) {
    switch (stat) {
        case Stat::Coins: return player.coins;
        case Stat::Keys: return player.keys;
        case Stat::Gold: return player.gold;
        case Stat::XP: return player.WholeXP();
    }
    return 0;
}

void Write(PlayerData& player, Stat stat, int value) {
    switch (stat) {
        case Stat::Coins: player.coins = value; break;
        case Stat::Keys: player.keys = value; break;
        case Stat::Gold: player.gold = value; break;
        case Stat::XP: player.XP = static_cast<float>(value); break;
    }
}

/// The part of `delta` that is spent, as a positive amount.
int64_t Spent(int delta) {
    // Widened before the sign changes, since the lowest int, -2147483648, has no positive
    // counterpart in int.
    return -static_cast<int64_t>(delta);
}

void ReportPart(const Amount& amount, const Effects& effects) {
    switch (amount.report) {
        case Report::None: return;
        case Report::Earned:
            return EconomyEventReporter::CurrencyEarned(CurrencyName(amount.stat), amount.delta, effects.source,
                                                        effects.reference);
        case Report::Spent:
            return EconomyEventReporter::CurrencySpent(CurrencyName(amount.stat), Spent(amount.delta), effects.source,
                                                       effects.itemType, effects.itemId);
    }
}

/// Spends of one balance in one change must fit in it together, or the last would be paid in part.
bool SpendsFit(std::span<const Amount> change, const std::function<int(Stat)>& balance) {
    // One slot per stat, indexed by the enum's value: a further `Stat` needs a larger array.
    std::array<int64_t, 4> spent{};
    for (const Amount& amount : change) {
        // Grants do not help a spend in the same change: with 50 gold, a grant of 100 beside a
        // charge of 120 is refused.
        if (amount.delta >= 0 || amount.downToZero) continue;
        int64_t& total = spent[static_cast<size_t>(amount.stat)];
        total += Spent(amount.delta);
        // With 100 gold and two charges of 60, the first total of 60 fits and the second of 120
        // does not.
        if (balance(amount.stat) < total) return false;
    }
    return true;
}

}  // namespace

const char* CurrencyName(Stat stat) {
    switch (stat) {
        case Stat::Coins: return "coins";
        case Stat::Keys: return "keys";
        case Stat::Gold: return "gold";
        case Stat::XP: return "xp";
    }
    return "";
}

Refusal Check(std::span<const Amount> change) {
    if (!SavedData::TryGetPlayerData()) return Refusal::NoRecord;
    return SpendsFit(change, [](Stat stat) { return SavedData::Get(stat); }) ? Refusal::None : Refusal::TooLow;
}

bool Apply(std::span<const Amount> change, const Effects& effects) {
    if (Check(change) != Refusal::None) return false;
    bool changed = false;
    int64_t goldSpent = 0;
    for (const Amount& amount : change) {
        if (amount.delta == 0) continue;
        const int old = SavedData::Get(amount.stat);
        const int value = After(old, amount.delta);
        if (amount.stat == Stat::Gold && amount.delta < 0 && !amount.downToZero) goldSpent += Spent(amount.delta);
        // No difference, as for a grant at the upper limit, means no write and no event from this
        // amount; the saving and the reports below still run.
        if (value == old) continue;
        changed = true;
        if (effects.announces) {
            SavedData::Set(amount.stat, value);
        } else {
            Write(SavedData::PlayerData(), amount.stat, value);
        }
    }
    // Raised after the loop, so that listeners find the whole change made.
    if (changed) OnBalancesChanged.Raise();
    if (DataHandler* store = DataHandler::Instance()) {
        if (effects.keep == Keep::Save) store->SaveData(true);
        if (effects.keep == Keep::Commit) store->CommitProgressMutation(effects.commitReason, effects.immediateUpload);
    }
    if (effects.countsGoldSpent)
        CountGoldSpent(static_cast<int>(std::min<int64_t>(goldSpent, std::numeric_limits<int>::max())));
    // Reports carry the delta asked for, not the difference after the limits.
    for (const Amount& amount : change) ReportPart(amount, effects);
    return true;
}

bool ApplyTo(PlayerData& record, std::span<const Amount> change) {
    if (!SpendsFit(change, [&record](Stat stat) { return Read(record, stat); })) return false;
    // The balance is read anew for each amount, so a second amount for one stat builds on the
    // first.
    for (const Amount& amount : change) Write(record, amount.stat, After(Read(record, amount.stat), amount.delta));
    return true;
}

}  // namespace Wallet
