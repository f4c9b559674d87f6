/*
 * Runs the daily reward popup: it loads the player's progress and the week's rewards, pays claimed
 * days into the wallet and draws the cards, the timer and the claim button. The state is progress
 * and serverWeekData; nextDayIndex and lastClaimUtc are derived from progress and must follow its
 * changes. Start-up loads, binds the buttons and only then lets claims through. A claim asks the
 * server, falls back to the device for certain failures, then pays, advances the progress, stores
 * it and redraws. A tick once a second keeps the timer and today's card current.
 */
#include "game/economy/dailyreward/DailyRewardsManager.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "engine/core/Clock.h"
#include "engine/core/JsonNode.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/widgets/Button.h"
#include "game/common/EventHandler.h"
#include "game/common/language/LocalizationManager.h"
#include "game/common/popups/AlertManager.h"
#include "game/economy/dailyreward/DailyRewardLoaders.h"
#include "game/economy/dailyreward/FirebaseDailyRewardsService.h"
#include "game/economy/time/FireBaseTimers.h"
#include "game/economy/wallet/Wallet.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/SavedData.h"

namespace {

// Lower case, because CanFallbackToLocalClaim searches for them in the lowered error text. They
// match messages the service writes itself, such as "Backend session not ready." and "No internet
// connection.", so rewording one there without changing it here can turn a local claim into a
// rejection.
constexpr const char* kFallbackPhrases[] = {"session not ready", "no internet", "empty server claim response",
                                            "invalid server claim response"};

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for a negative char, which a
    // byte outside ASCII can be.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The claim stamps and the cooldown checks here all read this one clock, so the two sides of a
// comparison agree.
DateTime Now() {
    return FireBaseTimers::GetServerTimeUtcNow();
}

/// None for ticks that are 0 or less, or name no instant.
std::optional<DateTime> InstantOf(std::int64_t ticks) {
    const DateTime instant{ticks};
    if (ticks <= 0 || !instant.IsValid()) return std::nullopt;
    return instant;
}

}  // namespace

// Loading ------------------------------------------------------------------------------------------------------------

void DailyRewardsManager::OnEnable() {
    // The exchange lets start-up run on the first enable only; later openings reuse the loaded
    // state. The task is not awaited, so the rest of this method does not wait for the load.
    if (!std::exchange(_startupStarted, true)) StartUp();
    if (LocalizationManager* localization = LocalizationManager::Instance()) {
        // Removing before adding keeps a single subscription however often the popup is enabled.
        localization->OnLanguageChanged.Remove(*this);
        localization->OnLanguageChanged.Add(*this, &DailyRewardsManager::ApplyLanguage);
        // A language change made while the popup was disabled raised no call here, so the current
        // code is applied by hand.
        ApplyLanguage(localization->CurrentLanguageCode());
    }
}

void DailyRewardsManager::OnDisable() {
    if (LocalizationManager* localization = LocalizationManager::Instance())
        localization->OnLanguageChanged.Remove(*this);
}

Task<> DailyRewardsManager::StartUp() {
    // Looked up again after the load, because the alert manager seen before the wait may be gone
    // by then.
    AlertManager* alerts = AlertManager::Instance();
    if (alerts) alerts->AlertWaitPopup(Tr("rewards.loading"));
    co_await Load();
    // The component can be destroyed during the wait; nothing below may touch its members in that
    // case.
    if (!IsAlive()) co_return;
    if ((alerts = AlertManager::Instance())) alerts->HideWaitPopup();

    for (int i = 0; i < static_cast<int>(week.size()); ++i) {
        if (Button* button = week[i].claimButton) {
            // Clearing first leaves this handler as the button's only one, so one press starts one
            // claim.
            button->onClick.Clear();
            button->onClick.Add(*this, [this, i] { ClaimDay(i); });
        }
    }
    if (claimNowButton) {
        claimNowButton->onClick.Clear();
        claimNowButton->onClick.Add(*this, &DailyRewardsManager::ClaimCurrentAvailable);
    }
    SetActive(closeButtonRoot, showCloseByDefault);
    // Set before RefreshAll, since CanClaimCurrentReward refuses until then and the global claim
    // button would be drawn as unavailable.
    _startupComplete = true;
    RefreshAll();
}

// Fills progress first and the week second, because the week to fetch depends on
// progress.currentWeek. Every path ends in DeriveDisplayState, with an unset last claim left unset
// so that a new player can claim at once.
Task<> DailyRewardsManager::Load() {
    const Ref<FirebaseDailyRewardsService> service = FirebaseDailyRewardsService::Instance();
    const Ref<FirebaseDailyRewardLoader> loader = FirebaseDailyRewardLoader::Instance();
    const bool online = platform::IsNetworkReachable();
    // Without a network, service or loader, everything comes from the device: stored progress and
    // the rewards bundled in weeklyRewardsData. The warning is kept for the case where the network
    // is there but a component is not.
    if (!online || !service || !loader) {
        if (online) Log::Warning("[DailyRewards] Reward service or loader is missing.");
        progress = LoadLocalProgressFallback();
        serverWeekData = BuildWeekDataFromLocalRewards();
        DeriveDisplayState(false);
        co_return;
    }
    const FirebaseDailyRewardsService::Loaded loaded = co_await service->LoadProgressAsync();
    // A server that could not be asked, or a claim that has not reached it yet, leaves the device's copy in charge.
    const bool deviceKnowsBetter =
        loaded.source == FirebaseDailyRewardsService::Source::Unavailable || Preferences::Has(PendingProgressPrefsKey);
    // A server that answers but has no record is not Unavailable, so without a pending upload the
    // player starts from the progress that came with that answer.
    progress = deviceKnowsBetter ? LoadLocalProgressFallback() : loaded.progress;
    EnsureProgressShape(progress);
    std::optional<FirebaseWeekData> days;
    // Asked for again after the wait above. If the loader has gone, days stays empty and the merge
    // below takes every day from the local rewards.
    if (const Ref<FirebaseDailyRewardLoader> weeks = FirebaseDailyRewardLoader::Instance())
        days = co_await weeks->LoadWeekData(progress.currentWeek != 0 ? "WeekB" : "WeekA");
    serverWeekData = MergeWithLocalWeekData(days);
    // Skipped when the device copy was used: progress came from the preferences, so there is
    // nothing newer to back up.
    if (!deviceKnowsBetter) SaveLocalProgressBackup();
    DeriveDisplayState(false);
}

// The backup is tried before the pending upload, and the first one that can be read wins. With
// neither, the player gets a default record.
PlayerRewardProgress DailyRewardsManager::LoadLocalProgressFallback() {
    for (const char* key : {LocalProgressPrefsKey, PendingProgressPrefsKey})
        if (std::optional<PlayerRewardProgress> stored = TryLoadProgressFromPrefs(key)) return *stored;
    return {};
}

std::optional<PlayerRewardProgress> DailyRewardsManager::TryLoadProgressFromPrefs(const char* key) {
    if (!Preferences::Has(key)) return std::nullopt;
    try {
        std::optional<PlayerRewardProgress> stored = PlayerRewardProgress::FromJson(Preferences::GetString(key));
        // Repaired here so that callers can index seven flags without checking.
        if (stored) EnsureProgressShape(*stored);
        return stored;
    } catch (const JsonError& error) {
        Log::Warning("[DailyRewards] Stored local progress '{}' is invalid: {}", key, error.what());
        // An unreadable entry is deleted, so it does not fail again at the next start. For the
        // pending key this also stops it from putting the device's copy in charge.
        Preferences::Delete(key);
        Preferences::Save();
        return std::nullopt;
    }
}

void DailyRewardsManager::SaveLocalProgressBackup() const {
    Preferences::SetString(LocalProgressPrefsKey, progress.ToJson());
    Preferences::Save();
}

// Makes a record fit for indexing: at least seven flags, week 0 or 1, day 0 to 6. A stored week 5
// becomes 1 and a day 9 becomes 6.
void DailyRewardsManager::EnsureProgressShape(PlayerRewardProgress& record) {
    // A short list is replaced, not padded: three flags become seven, all false, and the claims
    // they recorded are dropped.
    if (record.claimed.size() < 7) record.claimed.assign(7, false);
    if (record.currentWeek != 0) record.currentWeek = 1;
    record.dayIndex = std::clamp(record.dayIndex, 0, 6);
}

// Depends on progress.currentWeek, so progress has to be set before this is called. Days without
// local data stay default slots.
FirebaseWeekData DailyRewardsManager::BuildWeekDataFromLocalRewards() const {
    FirebaseWeekData local;
    if (!weeklyRewardsData || weeklyRewardsData->dailyRewrdsWeek.empty()) return local;
    const int last = static_cast<int>(weeklyRewardsData->dailyRewrdsWeek.size()) - 1;
    // The min keeps the index inside the list: with a single week defined, last is 0 and a player
    // in week 1 gets week 0 again.
    const auto& days = weeklyRewardsData->dailyRewrdsWeek[std::min(progress.currentWeek == 1 ? 1 : 0, last)].rewards;
    for (std::size_t i = 0; i < local.days.size() && i < days.size(); ++i) {
        if (days[i]) local.days[i] = {RewardTypeName(days[i]->types), days[i]->amount, days[i]->isExclusivePaint};
    }
    return local;
}

// Loaded days win and local ones fill the gaps. With nothing loaded every day is blank and the
// whole week is local. RefreshAll passes the result through again, which leaves filled days as
// they are.
FirebaseWeekData DailyRewardsManager::MergeWithLocalWeekData(std::optional<FirebaseWeekData> loaded) const {
    FirebaseWeekData merged = loaded.value_or(FirebaseWeekData{});
    const FirebaseWeekData local = BuildWeekDataFromLocalRewards();
    for (std::size_t i = 0; i < merged.days.size(); ++i) {
        // An empty type counts as blank too, because all_of is true for an empty range. The day is
        // then replaced whole, amount and paint flag included.
        const bool blank = std::ranges::all_of(merged.days[i].type, [](unsigned char c) { return std::isspace(c); });
        if (blank) merged.days[i] = local.days[i];
    }
    return merged;
}

// Call after every change of progress; the claim rules read these derived values. After a claim
// nowWhenUnset is true, so a record without a usable stamp still starts the cooldown.
void DailyRewardsManager::DeriveDisplayState(bool nowWhenUnset) {
    nextDayIndex = std::clamp(progress.dayIndex, 0, 6);
    lastClaimUtc = InstantOf(progress.lastClaimUtc);
    if (!lastClaimUtc && nowWhenUnset) lastClaimUtc = Now();
}

// Rules
// ----------------------------------------------------------------------------------------------------------------

bool DailyRewardsManager::IsReady() const {
    // Never claimed means ready. With 24 hours the limit is 86400 seconds: a claim at 10:00 is not
    // ready at 09:59 the next day (86340) and is ready at 10:00. A stamp in the future gives a
    // negative difference and counts as not ready.
    return !lastClaimUtc || Now().SecondsSince(*lastClaimUtc) >= cooldownHours * 3600.0;
}

bool DailyRewardsManager::CanClaimCurrentReward() const {
    // The range check comes before the flag is read, so the index is valid by then. A last day
    // that stays claimed, as with loopAfterDay7 off, keeps this false even after the cooldown.
    return _startupComplete && nextDayIndex >= 0 && nextDayIndex < static_cast<int>(progress.claimed.size()) &&
           IsReady() && !progress.claimed[nextDayIndex];
}

bool DailyRewardsManager::IsClaimable(int index) const {
    // Only the next day can qualify, so earlier and later cards stay closed whatever their flags
    // say.
    return index == nextDayIndex && index < static_cast<int>(progress.claimed.size()) && IsReady() &&
           !progress.claimed[index];
}

// Works without an instance or a network. No stored copy means claimable, while one that cannot be
// parsed means not claimable.
bool DailyRewardsManager::CheckCanClaimFromLocalData(int cooldownHours) {
    if (!Preferences::Has(LocalProgressPrefsKey)) return true;
    std::optional<PlayerRewardProgress> stored;
    try {
        stored = PlayerRewardProgress::FromJson(Preferences::GetString(LocalProgressPrefsKey));
    } catch (const JsonError&) {
        return false;
    }
    if (!stored || stored->claimed.size() < 7) return true;
    // The stored index is clamped because this path does not run EnsureProgressShape.
    if (stored->claimed[std::clamp(stored->dayIndex, 0, 6)]) return false;
    if (const std::optional<DateTime> last = InstantOf(stored->lastClaimUtc))
        return Now().SecondsSince(*last) >= cooldownHours * 3600.0;
    return true;
}

// Accepts a type by name, number or alias, ignoring case, whitespace, underscores and hyphens:
// "Crate_Keys" is reduced to "cratekeys" and found among the aliases. Blank or unknown text gives
// none.
std::optional<RewardTypes> DailyRewardsManager::TryResolveRewardType(const std::string& rawType) {
    std::string name;
    for (const char c : rawType)
        if (!std::isspace(static_cast<unsigned char>(c)) && c != '_' && c != '-') name += c;
    if (name.empty()) return std::nullopt;
    const std::string lower = Lower(name);
    // The loop ends at ExclusivePaint, so a reward type numbered after it would not be found here.
    for (int i = 0; i <= static_cast<int>(RewardTypes::ExclusivePaint); ++i) {
        const auto type = static_cast<RewardTypes>(i);
        if (lower == Lower(RewardTypeName(type)) || lower == std::to_string(i)) return type;
    }
    static const std::pair<const char*, RewardTypes> kAliases[] = {{"coin", RewardTypes::Coins},
                                                                   {"coins", RewardTypes::Coins},
                                                                   {"key", RewardTypes::Key},
                                                                   {"keys", RewardTypes::Key},
                                                                   {"cratekey", RewardTypes::CrateKey},
                                                                   {"cratekeys", RewardTypes::CrateKey},
                                                                   {"chest", RewardTypes::CrateKey},
                                                                   {"gold", RewardTypes::Gold},
                                                                   {"paint", RewardTypes::ExclusivePaint},
                                                                   {"exclusivepaint", RewardTypes::ExclusivePaint}};
    for (const auto& [alias, type] : kAliases)
        if (lower == alias) return type;
    return std::nullopt;
}

bool DailyRewardsManager::ApplyReward(const std::string& rewardType, int amount) {
    // Nothing to pay counts as success, because ClaimDay stops without advancing the day when this
    // returns false.
    if (amount <= 0) return true;
    if (!SavedData::TryGetPlayerData()) return false;
    const std::optional<RewardTypes> type = TryResolveRewardType(rewardType);
    if (!type) {
        Log::Warning("[DailyRewards] Unsupported reward type '{}'.", rewardType);
        return false;
    }
    Wallet::Stat stat = Wallet::Stat::Gold;
    switch (*type) {
        case RewardTypes::Coins: stat = Wallet::Stat::Coins; break;
        // Both kinds of key go to the same balance, and an exclusive paint is paid out as gold.
        case RewardTypes::Key:
        case RewardTypes::CrateKey: stat = Wallet::Stat::Keys; break;
        case RewardTypes::Gold:
        case RewardTypes::ExclusivePaint: stat = Wallet::Stat::Gold; break;
    }
    // It does not save: the data store's next save keeps the reward.
    return Wallet::Apply({Wallet::Grant(stat, amount)});
}

// Claiming
// -------------------------------------------------------------------------------------------------------------

Task<> DailyRewardsManager::ClaimDay(int index) {
    // The same rules the buttons show are checked again, since a press can arrive after the state
    // has changed. The in-flight flag stops a second press during the server call from paying the
    // day twice.
    if (!_startupComplete || index < 0 || index >= static_cast<int>(progress.claimed.size()) ||
        index >= static_cast<int>(serverWeekData.days.size()) || index != nextDayIndex || !IsReady() ||
        progress.claimed[index] || _claimInFlight)
        co_return;
    // A copy, because RefreshAll can replace serverWeekData while the server is being asked.
    const FirebaseDayReward day = serverWeekData.days[index];
    if (day.type.empty()) {
        Log::Warning("[DailyRewards] Reward day {} is missing.", index);
        co_return;
    }
    // Set before the first wait; from here every way out has to clear it, or no further claim
    // could start.
    _claimInFlight = true;
    std::optional<DailyRewardClaimResult> result;
    if (const Ref<FirebaseDailyRewardsService> service = FirebaseDailyRewardsService::Instance())
        result = co_await service->ClaimRewardAsync(index, day, progress);

    if (!result || !result->success) {
        // A real refusal ends the claim with progress untouched. The flag is cleared before the
        // redraw so that the button becomes usable again.
        if (!CanFallbackToLocalClaim(result)) {
            Log::Warning("[DailyRewards] Server rejected reward claim: {}",
                         result && !result->error.empty() ? result->error : "unknown error");
            _claimInFlight = false;
            if (IsAlive()) RefreshAll();
            co_return;
        }
        Log::Warning("[DailyRewards] Claim service unavailable; applying local claim fallback: {}",
                     result ? result->error : "service missing");
    }

    // The server's type and amount take precedence, each on its own: a reply with a type but
    // amount 0 pays that type with the day's amount.
    const std::string type = result && !result->rewardType.empty() ? result->rewardType : day.type;
    const int amount = result && result->amount > 0 ? result->amount : day.amount;
    // Paid before the progress moves, so a reward that cannot be applied does not use up the day
    // on the device.
    if (!ApplyReward(type, amount)) {
        Log::Warning("[DailyRewards] Could not apply reward '{}' x{}.", type, amount);
        _claimInFlight = false;
        co_return;
    }

    if (result && result->success && result->progress) {
        progress = *result->progress;
        NormalizeServerClaimProgress(index);
        // The server holds this claim now: an older progress waiting for upload would only take it back.
        if (Preferences::Has(PendingProgressPrefsKey)) {
            Preferences::Delete(PendingProgressPrefsKey);
            Preferences::Save();
        }
    } else {
        // Reached after a local claim and also when the server accepted without sending progress.
        // The backup below is written whatever becomes of the upload.
        AdvanceProgressAfterLocalClaim(index);
        if (const Ref<FirebaseDailyRewardsService> service = FirebaseDailyRewardsService::Instance())
            co_await service->SaveProgressAsync(progress);
    }
    SaveLocalProgressBackup();
    DeriveDisplayState(true);
    // ApplyReward leaves the wallet change unsaved; this is the save that follows it.
    if (const auto store = DataHandler::TryGetExisting()) store->SaveData(true);
    _claimInFlight = false;

    // The claim is already stored at this point, so a destroyed popup loses only its event and
    // redraw.
    if (!IsAlive()) co_return;
    onDayClaimed.Raise(index);
    // A popup closed meanwhile is drawn too, so that it opens again on the day that follows.
    RefreshAll();
    if (autoCloseAfterClaim && GetObject().IsActive()) CloseLater();
}

Task<> DailyRewardsManager::CloseLater() {
    co_await Delay(autoCloseDelaySeconds);
    // The player may have closed the popup during the delay, or the scene may have destroyed it.
    if (IsAlive() && GetObject().IsActive()) OnCloseClick();
}

// True when the server could not judge the claim: no service, network or result, or an error with
// one of the known phrases. Any other error counts as a refusal.
bool DailyRewardsManager::CanFallbackToLocalClaim(const std::optional<DailyRewardClaimResult>& result) const {
    if (!FirebaseDailyRewardsService::Instance() || !platform::IsNetworkReachable() || !result) return true;
    const std::string error = Lower(result->error);
    return std::ranges::any_of(kFallbackPhrases,
                               [&](const char* phrase) { return error.find(phrase) != std::string::npos; });
}

// Fills in what the server's record may leave out. After claiming index 2, a reply still at day 2
// is moved to 3, while one already further on is kept.
void DailyRewardsManager::NormalizeServerClaimProgress(int index) {
    EnsureProgressShape(progress);
    if (progress.lastClaimUtc <= 0) progress.lastClaimUtc = Now().ticks;
    // Index 6 is left alone: the server's record may already describe the next week, whose last
    // day must not be marked as claimed.
    if (index >= 0 && index <= 5) {
        progress.claimed[index] = true;
        progress.dayIndex = std::max(progress.dayIndex, index + 1);
    }
}

// Claiming index 2 makes 3 the next day. Claiming index 6 switches week 0 to 1 or back, returns to
// day 0 and clears the flags; with loopAfterDay7 off the record stays on its claimed last day.
void DailyRewardsManager::AdvanceProgressAfterLocalClaim(int index) {
    EnsureProgressShape(progress);
    index = std::clamp(index, 0, 6);
    progress.claimed[index] = true;
    progress.lastClaimUtc = Now().ticks;
    if (index < 6) {
        progress.dayIndex = index + 1;
    } else if (loopAfterDay7) {
        progress.currentWeek = progress.currentWeek == 0 ? 1 : 0;
        progress.dayIndex = 0;
        progress.claimed.assign(7, false);
    }
}

// Drawing
// --------------------------------------------------------------------------------------------------------------

void DailyRewardsManager::RefreshAll() {
    // Both repairs come before drawing, because DrawCard indexes the flags and days without
    // checking.
    EnsureProgressShape(progress);
    serverWeekData = MergeWithLocalWeekData(serverWeekData);
    for (int i = 0; i < static_cast<int>(week.size()); ++i) DrawCard(i);
    UpdateTimerLabel();
    UpdateGlobalClaimButton();
}

void DailyRewardsManager::DrawCard(int index) {
    DayUI& card = week[index];
    const FirebaseDayReward& day = serverWeekData.days[index];
    const bool claimed = progress.claimed[index];
    const bool claimable = IsClaimable(index);
    if (card.rewardText) card.rewardText->SetText(std::to_string(day.amount));
    if (card.tickIcon) SetActive(card.tickIcon, claimed);
    // The lock also covers the next day while its cooldown runs, not just the days after it.
    if (card.lockImage) SetActive(&card.lockImage->GetObject(), !claimed && !claimable);
    if (card.claimButton) {
        SetActive(&card.claimButton->GetObject(), claimable);
        card.claimButton->interactable = claimable;
    }
    if (card.highlightBackground) SetActive(&card.highlightBackground->GetObject(), claimable);
    if (card.orangeDot) {
        SetActive(&card.orangeDot->GetObject(), claimable);
        card.orangeDot->color = claimableDotColor;
    }
    ApplyIcon(card, day);
}

// Looks for the paint icon first, then the one for the type, then gold for a paint. If none is
// found the card keeps its present picture.
void DailyRewardsManager::ApplyIcon(DayUI& card, const FirebaseDayReward& day) const {
    if (!card.rewardImage || !rewardIcon) return;
    const Sprite* icon = nullptr;
    if (day.isExclusivePaint) icon = rewardIcon->Find(RewardTypes::ExclusivePaint);
    if (!icon) {
        if (const std::optional<RewardTypes> type = TryResolveRewardType(day.type)) icon = rewardIcon->Find(*type);
    }
    if (!icon && day.isExclusivePaint) icon = rewardIcon->Find(RewardTypes::Gold);
    if (!icon) return;
    card.rewardImage->sprite = *icon;
    card.rewardImage->SetEnabled(true);
    // A picture left transparent in the scene would hide the icon, so near-zero alpha is raised to
    // full.
    if (card.rewardImage->color.a <= 0.01f) card.rewardImage->color.a = 1;
}

void DailyRewardsManager::OnUpdate() {
    // Unscaled time keeps the countdown going when the game's time scale is 0.
    t += Time::UnscaledDelta();
    if (t < 1) return;
    t = 0;
    UpdateTimerLabel();
    RefreshTodayVisual();
}

void DailyRewardsManager::UpdateTimerLabel() {
    std::string text;
    const bool ready = IsReady();
    if (ready) {
        text = "Next reward in: Ready now";
    } else {
        // Not ready implies that lastClaimUtc is set, so it can be read here. The clock is read a
        // second time and the cooldown may have just ended, in which case the text stays empty.
        const double remaining = lastClaimUtc->AddHours(cooldownHours).SecondsSince(Now());
        if (remaining > 0) {
            // The fraction is cut off: 3725.9 seconds become 3725 and show as 01h 02m 05. Hours
            // are not wrapped at 24, so longer cooldowns read correctly.
            const auto seconds = static_cast<std::int64_t>(remaining);
            text = fmt::format(": {:02}h {:02}m {:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
        }
    }
    SetActive(rewardRedyTxt, ready);
    SetActive(rewardNotReadyTxt, !ready);
    if (nextRewardTimer) {
        SetActive(&nextRewardTimer->GetObject(), !ready);
        if (text != _lastTimerText) nextRewardTimer->SetText(text);
    }
    _lastTimerText = text;
}

// Redraws just the parts of the next day's card that change when the cooldown ends, which saves
// redrawing all seven every second.
void DailyRewardsManager::RefreshTodayVisual() {
    if (_startupComplete && nextDayIndex >= 0 && nextDayIndex < static_cast<int>(week.size())) {
        DayUI& card = week[nextDayIndex];
        const bool claimable = IsClaimable(nextDayIndex);
        if (card.claimButton) {
            SetActive(&card.claimButton->GetObject(), claimable);
            card.claimButton->interactable = claimable;
        }
        if (card.highlightBackground) SetActive(&card.highlightBackground->GetObject(), claimable);
        if (card.orangeDot) {
            SetActive(&card.orangeDot->GetObject(), claimable);
            card.orangeDot->color = claimableDotColor;
        }
        if (card.lockImage) SetActive(&card.lockImage->GetObject(), !progress.claimed[nextDayIndex] && !claimable);
    }
    UpdateGlobalClaimButton();
}

void DailyRewardsManager::UpdateGlobalClaimButton() {
    const bool ready = CanClaimCurrentReward();
    if (claimNowButton) {
        SetActive(&claimNowButton->GetObject(), ready);
        // During a claim the button stays visible but cannot be pressed.
        claimNowButton->interactable = ready && !_claimInFlight;
    }
    if (orangeDot) {
        orangeDot->color = claimableDotColor;
        SetActive(&orangeDot->GetObject(), ready);
    }
    // Listeners hear the first state, even when it is false, and after that only changes.
    if (!_readyStateInitialized || ready != _lastReadyState) {
        _readyStateInitialized = true;
        _lastReadyState = ready;
        EventHandler::RaiseDailyRewardReady(ready);
    }
}

void DailyRewardsManager::ApplyLanguage(const std::string& code) {
    // Matches on the start of the code, so "ar" and "AR-EG" both select the Arabic stamp.
    const bool arabic = Lower(code).starts_with("ar");
    for (DayUI& card : week)
        if (card.tickImage) card.tickImage->sprite = arabic ? claimedArabic : claimedEnglish;
}

// Listeners to OnCloseRewards take over the closing completely; popupRoot, or else this object, is
// hidden only when there are none.
void DailyRewardsManager::OnCloseClick() {
    if (EventHandler::OnCloseRewards.HasListeners()) {
        EventHandler::OnCloseRewards.Raise();
    } else if (popupRoot) {
        popupRoot->SetActive(false);
    } else {
        GetObject().SetActive(false);
    }
}
