#pragma once

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/playerdata/SavedData.h"

/// The one way in which the player's coins, gold, keys and XP change, in two steps. `Check` says whether a change can
/// be made and changes nothing; `Apply` makes it: each balance stops at the limits of int and at 0, and
/// `OnBalancesChanged` is raised once. Whether an apply also saves, reports economy events or counts the gold spent is
/// the caller's choice, as its feature does it; what else a feature does around the change stays with the feature.
namespace Wallet {

using Stat = SavedData::Stat;

/// How a part of a change goes to the economy events.
enum class Report {
    None,
    Earned,  ///< "currency_earned" with the amount
    Spent,   ///< "currency_spent" with the amount spent
};

/// One balance's part of a change. Make it with `Grant` or `Charge`.
struct Amount {
    Stat stat;
    int delta = 0;  ///< above 0 a grant, below 0 a spend
    Report report = Report::None;
    bool downToZero = false;  ///< a negative delta takes what there is instead of being refused
};

/// A grant; a negative one takes away, down to 0, as `SavedData::Add` does.
constexpr Amount Grant(Stat stat, int amount, Report report = Report::None) {
    return {stat, amount, report, true};
}

/// A spend of `price`, refused beyond the balance; a price below 0 is none.
constexpr Amount Charge(Stat stat, int price, Report report = Report::None) {
    return {stat, -std::max(price, 0), report, false};
}

/// Why a change cannot be made.
enum class Refusal {
    None,
    NoRecord,  ///< the data store is not ready
    TooLow,    ///< a spend beyond its balance
};

/// How the progress is kept after an apply.
enum class Keep {
    ByAutosave,  ///< the data store's next save
    Save,        ///< `DataHandler::SaveData(true)`
    Commit,      ///< `DataHandler::CommitProgressMutation(reason, immediateUpload)`
};

/// What an apply does besides changing the balances, in this order after them.
struct Effects {
    /// Off, the record is written without `SavedData::OnStatChanged`, for the features that change it directly.
    bool announces = true;
    Keep keep = Keep::ByAutosave;
    std::string commitReason;  ///< with `Keep::Commit`
    bool immediateUpload = true;
    bool countsGoldSpent = false;  ///< the gold spent goes to the leaderboards' count
    /// The reported parts' source (earned) or reason (spent), and what the events name beside it.
    std::string source;
    std::optional<std::string> reference;  ///< earned
    std::optional<std::string> itemType;   ///< spent
    int itemId = -1;                       ///< spent; below 0 none
};

/// Raised once by each apply that changed a balance.
inline Event<> OnBalancesChanged;
/// The gold of a purchase, for the leaderboards' count of gold spent.
inline Event<int> OnGoldSpent;

/// Counts `amount` of gold as spent, for the purchases that count it after their own steps.
inline void CountGoldSpent(int amount) {
    OnGoldSpent.Raise(amount);
}

/// The name of a currency in the economy events: "coins", "gold", "keys" or "xp".
const char* CurrencyName(Stat stat);

/// Changes nothing.
Refusal Check(std::span<const Amount> change);
inline Refusal Check(std::initializer_list<Amount> change) {
    return Check(std::span(change.begin(), change.size()));
}

/// Makes the change in the order of its amounts. False, with nothing changed, when `Check` refuses.
bool Apply(std::span<const Amount> change, const Effects& effects = {});
inline bool Apply(std::initializer_list<Amount> change, const Effects& effects = {}) {
    return Apply(std::span(change.begin(), change.size()), effects);
}

/// Makes the change in `record`, which need not be the player's: a record that another has replaced changes out of
/// the top bar's sight, with no event, report or save. False, with nothing changed, when a spend is beyond its balance.
bool ApplyTo(PlayerData& record, std::span<const Amount> change);
inline bool ApplyTo(PlayerData& record, std::initializer_list<Amount> change) {
    return ApplyTo(record, std::span(change.begin(), change.size()));
}

}  // namespace Wallet
