/*
 * Pays coins or gold for watched rewarded ads, through two buttons that share one daily limit but
 * have separate cooldowns. A click builds a Kind and passes it to Watch, which checks the limit,
 * cooldown and router before showing the ad; an earned ad goes on to Grant, which counts it, pays
 * it and restarts the cooldown. Count and date live in Preferences, the cooldown times in the
 * component. OnUpdate refreshes the buttons each frame, so they follow ad availability without
 * events.
 */
#include "game/economy/store/StoreAdButtons.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/widgets/Button.h"
#include "game/economy/time/FireBaseTimers.h"
#include "game/economy/wallet/TopBarHUD.h"
#include "game/economy/wallet/Wallet.h"
#include "game/playerdata/SavedData.h"
#include "game/services/ads/AdRouter.h"
#include "game/services/analytics/EconomyEventReporter.h"

namespace SKV::Ads {
namespace {

// One count for both buttons: with a limit of 10, 6 coin ads leave 4 ads of either sort.
constexpr std::string_view kCountKey = "STORE_DAILY_ADS_COUNT";
constexpr std::string_view kDateKey = "STORE_LAST_AD_DATE";

}  // namespace

/// What differs between the two buttons.
struct StoreAdButtons::Kind {
    const char* name;  ///< in log lines, and the currency of economy events
    const char* shownName;
    // Members are pointed to, not copied, so Grant reads the reward as it stands when the ad ends
    // and can write the time back.
    int StoreAdButtons::* reward;
    double StoreAdButtons::* lastTime;
    float StoreAdButtons::* cooldown;
    Wallet::Stat balance;
    void (*showOnTopBar)(int64_t);
};

void StoreAdButtons::OnCreate() {
    if (watchAdForCoinsButton) watchAdForCoinsButton->onClick.Add(*this, &StoreAdButtons::OnWatchAdForCoins);
    if (watchAdForGoldButton) watchAdForGoldButton->onClick.Add(*this, &StoreAdButtons::OnWatchAdForGold);
}

void StoreAdButtons::OnStart() {
    CheckAndResetDailyLimit();
    UpdateButtonStates();
}

void StoreAdButtons::OnEnable() {
    CheckAndResetDailyLimit();
    UpdateAdCounterUI();
}

void StoreAdButtons::OnUpdate() {
    UpdateButtonStates();
}

// Compares the stored UTC day with the current one for equality, so a date that differs either way
// clears the count. On the same day it returns before writing, which keeps the per-frame calls
// cheap.
void StoreAdButtons::CheckAndResetDailyLimit() {
    const std::string today = FireBaseTimers::GetServerTimeUtcNow().DayKey();
    if (Preferences::GetString(kDateKey) == today) return;
    Preferences::SetInt(kCountKey, 0);
    Preferences::SetString(kDateKey, today);
    Preferences::Save();
    Log::Info("[StoreAdButtons] Daily ad limit reset for new day: {}", today);
}

// Checks the day first, so a caller never sees yesterday's count; a negative stored value reads as
// 0.
int StoreAdButtons::GetDailyAdsWatched() {
    CheckAndResetDailyLimit();
    return std::max(Preferences::GetInt(kCountKey), 0);
}

bool StoreAdButtons::CanWatch(double lastTime, float cooldown) const {
    const auto router = AdRouter::TryGetExisting();
    // With a cooldown of 30 s, an ad rewarded at 100 s allows the next from 130 s.
    return router && router->IsInitialized() && router->IsRewardedAvailable() &&
           Time::RealtimeReached(lastTime + cooldown);
}

bool StoreAdButtons::CanWatchCoinsAd() const {
    return CanWatch(lastCoinsAdTime, coinsAdCooldown);
}

bool StoreAdButtons::CanWatchGoldAd() const {
    return CanWatch(lastGoldAdTime, goldAdCooldown);
}

void StoreAdButtons::UpdateButtonStates() {
    const bool belowLimit = GetDailyAdsWatched() < dailyAdLimit;
    const auto router = AdRouter::TryGetExisting();
    const bool routerReady = router && router->IsInitialized();
    const std::pair<Button*, Object*> buttons[] = {{watchAdForCoinsButton, coinsAdUnavailableText},
                                                   {watchAdForGoldButton, goldAdUnavailableText}};
    const bool offers[] = {CanWatchCoinsAd(), CanWatchGoldAd()};
    for (int i = 0; i < 2; ++i) {
        const bool enabled = belowLimit && offers[i];
        if (buttons[i].first) buttons[i].first->interactable = enabled;
        // Until the router is initialized the button is disabled without the text; afterwards the
        // text covers limit, cooldown and missing ad alike.
        SetActive(buttons[i].second, !enabled && routerReady);
    }
    UpdateAdCounterUI();
}

// Reads the count without a day check, so callers make that check first.
void StoreAdButtons::UpdateAdCounterUI() {
    const int count = std::max(Preferences::GetInt(kCountKey), 0);
    if (adCounterText) adCounterText->SetText(fmt::format("{}/{}", count, dailyAdLimit));
    if (resetTomorrowText) {
        SetActive(&resetTomorrowText->GetObject(), count >= dailyAdLimit);
        resetTomorrowText->SetText("resets tomorrow");
    }
}

void StoreAdButtons::OnWatchAdForCoins() {
    // Values are matched by position and must keep the order of Kind's fields.
    Watch({"coins", "Coins", &StoreAdButtons::coinsReward, &StoreAdButtons::lastCoinsAdTime,
           &StoreAdButtons::coinsAdCooldown, Wallet::Stat::Coins, &TopBarHUD::SetCash});
}

void StoreAdButtons::OnWatchAdForGold() {
    Watch({"gold", "Gold", &StoreAdButtons::goldReward, &StoreAdButtons::lastGoldAdTime,
           &StoreAdButtons::goldAdCooldown, Wallet::Stat::Gold, &TopBarHUD::SetGold});
}

// Repeats the checks behind the button's state, which dates from the last refresh.
void StoreAdButtons::Watch(const Kind& kind) {
    if (GetDailyAdsWatched() >= dailyAdLimit) {
        Log::Info("[StoreAdButtons] Daily ad limit reached");
        return UpdateAdCounterUI();
    }
    if (!CanWatch(this->*kind.lastTime, this->*kind.cooldown))
        return Log::Info("[StoreAdButtons] Cannot watch ad for {} (cooldown or ad not available)", kind.name);
    const auto router = AdRouter::TryGetExisting();
    if (!router) return Log::Warning("[StoreAdButtons] AdRouter not found!");
    Log::Info("[StoreAdButtons] Showing rewarded ad for {}...", kind.name);
    // Copies `kind`, because the caller's temporary is gone by the time the ad ends. An unfinished
    // ad uses up neither the count nor the cooldown.
    router->ShowRewarded(*this, [this, kind](bool earned) {
        if (!earned) return Log::Info("[StoreAdButtons] Ad not completed - no reward");
        Grant(kind);
    });
}

void StoreAdButtons::Grant(const Kind& kind) {
    // An ad begun before midnight may end after it. Resetting first makes it 1 of the new day;
    // otherwise the next check would wipe it.
    CheckAndResetDailyLimit();
    Preferences::AddToInt(kCountKey, 1);
    Preferences::Save();
    const int reward = this->*kind.reward;
    // The ad's coins or gold go straight into the record, without the stat event, and are saved at once. Their
    // economy event follows the top bar and the log line, so it is reported here.
    if (!Wallet::Apply({Wallet::Grant(kind.balance, reward)}, {.announces = false, .keep = Wallet::Keep::Save})) {
        // Counted already: the ad was seen, but there is no record to pay into.
        Log::Warning("[StoreAdButtons] No progress record to grant {} {} from an ad into.", reward, kind.name);
    } else {
        // Shows the balance read back from the record after the grant, not the reward.
        kind.showOnTopBar(SavedData::Get(kind.balance));
        Log::Info("[StoreAdButtons] Granted {} {} from ad", reward, kind.shownName);
        EconomyEventReporter::CurrencyEarned(kind.name, reward, "ad");
    }
    // Starts the cooldown whether or not the payment went through, and before the refresh, so the
    // button is disabled at once.
    this->*kind.lastTime = Time::Realtime();
    UpdateButtonStates();
}

}  // namespace SKV::Ads
