/*
 * Runs a calendar of daily rewards with its page, its cards and the popup for missed days.
 * DailyRewardManager keeps a working copy of the day, the last claim time and the claimed days;
 * LoadData fills it from the progress record and SaveData writes it back. A claim reloads that
 * copy, checks it, grants the reward, marks the day, saves and redraws. RefreshUI ends by raising
 * OnRewardStateChanged, which the page listens to while it is enabled. Cards and popup hold no
 * claim state and pass taps back to the manager.
 */
#include "game/economy/ramadan/RamadanRewards.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <fmt/format.h>

#include "engine/core/JsonNode.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/widgets/Button.h"
#include "game/common/EventHandler.h"
#include "game/economy/time/FireBaseTimers.h"
#include "game/economy/wallet/Wallet.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/SavedData.h"

namespace RamadanDailyRewardSystem {
namespace {

constexpr double kDaySeconds = 24 * 3600;
Ref<DailyRewardManager> instance;

/// The top-level record, when the data store has one.
ProgressRecord* Record() {
    DataHandler* store = DataHandler::Instance();
    return store && store->inGameData ? store->inGameData.get() : nullptr;
}

DateTime Now() {
    return FireBaseTimers::GetServerTimeUtcNow();
}

bool ReadsEnglish() {
    std::string code = Preferences::GetString("lang");
    std::ranges::transform(code, code.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return code == "en";
}

void SetText(Label* label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

DailyRewardConfig DailyRewardConfig::FromJson(const JsonNode& table) {
    DailyRewardConfig config;
    for (const JsonNode& entry : table["rewards"].Items()) {
        RewardData& reward = config.rewards.emplace_back();
        // The entry is already in the list here, so the first one gets day 1. Position in the
        // table alone decides the day.
        reward.day = static_cast<int>(config.rewards.size());
        reward.rewardName = entry["rewardName"].String();
        reward.rewardNameArabic = entry["rewardNameArabic"].String();
        reward.description = entry["description"].String("");
        // The names stand in the order of RewardType's values, Gold 0 to Plate 3; a new type needs
        // its place in both.
        reward.rewardType = entry["rewardType"].Enum<RewardType>({"Gold", "Coins", "Rim", "Plate"});
        reward.amount = entry["amount"].Int(0);
        reward.itemId = entry["itemId"].String("");
        reward.rimId = entry["rimId"].Int(0);
        // An entry without this field keeps category 0.
        if (entry.Has("rimCategory"))
            reward.rimCategory = entry["rimCategory"].Enum<int>({"Black", "Manufacture", "Custom"});
        reward.plateId = entry["plateId"].Int(0);
    }
    return config;
}

// The calendar
// ---------------------------------------------------------------------------------------------------------

Ref<DailyRewardManager> DailyRewardManager::Instance() {
    return instance;
}

void DailyRewardManager::OnCreate() {
    // The first manager stays the shared one. A later one destroys its own object and must not
    // overwrite the reference.
    if (instance) {
        Log::Info("{}: Duplicate instance destroyed.", DEBUG_TAG);
        GetObject().Destroy();
        return;
    }
    instance = this;
    Log::Info("{}: Instance initialized.", DEBUG_TAG);
}

void DailyRewardManager::OnStart() {
    // Everything below relies on a table with at least one day, a record and player data, so the
    // component switches itself off if one is missing.
    if (DayCount() == 0 || !Record() || !SavedData::TryGetPlayerData()) {
        Log::Warning("{}: Missing reward config or player data; disabling Ramadan rewards.", DEBUG_TAG);
        SetEnabled(false);
        return;
    }
    LoadData();
    // Card i stands for day i + 1. The shorter of the two lists sets the limit, so spare cards or
    // spare days are left alone.
    for (int i = 0; i < static_cast<int>(rewardItems.size()) && i < DayCount(); ++i)
        if (DailyRewardItemUI* item = rewardItems[i]) item->Initialize(rewardConfig->rewards[i], i);
    // Comes after LoadData and the cards' Initialize, because each card compares its own day with
    // the loaded state.
    RefreshUI();
    if (claimButton) {
        claimButton->onClick.Clear();
        claimButton->onClick.Add(*this, &DailyRewardManager::OnClaimButtonPressed);
    }
    sinceTimer = 0;

    // Needs no null check: Record() found a record above, which it can only do through the store.
    DataHandler* store = DataHandler::Instance();
    if (IsRewardAvailable() && currentDay <= DayCount() && !IsClaimed(currentDay) && !store->ramadanRewardsShown) {
        // A listener takes over the showing; the manager's own canvas opens only when nobody
        // listens.
        if (EventHandler::OnShowRamadanRewards.HasListeners()) {
            EventHandler::OnShowRamadanRewards.Raise();
        } else {
            SetActive(rewardCanvas, true);
        }
        // The flag lives in the store and not in this component, so another manager on the same
        // store does not open the calendar again.
        store->ramadanRewardsShown = true;
    }
    CheckWelcomeReward();
}

void DailyRewardManager::OnUpdate() {
    // Frame times are added up so that the labels and the availability check run about once a
    // second, not on every frame.
    sinceTimer += Time::Delta();
    if (sinceTimer < 1) return;
    sinceTimer = 0;
    UpdateTimerUI();
    // A day that opened while the calendar was on screen.
    const bool canClaim = IsRewardAvailable() && currentDay <= DayCount() && !IsClaimed(currentDay);
    // Cards and button are redrawn only when the answer differs from the one
    // UpdateClaimButtonState last showed.
    if (canClaim != shownCanClaim) RefreshUI();
}

bool DailyRewardManager::LoadData() {
    const ProgressRecord* record = Record();
    if (!record) return false;
    // The upper bound is kept at 1 or more because std::clamp needs its low bound not above its
    // high one. With 30 days, a stored 0 becomes 1 and a stored 45 becomes 30.
    currentDay = std::clamp(record->ramadanCurrentDay, 1, std::max(DayCount(), 1));
    const DateTime last{record->ramadanLastClaimTicks};
    // Zero ticks, or ticks outside the valid range, count as never claimed.
    lastClaimTime = record->ramadanLastClaimTicks != 0 && last.IsValid() ? std::optional(last) : std::nullopt;
    // The set drops duplicate days and sorts the rest; SaveData writes them back in that form.
    claimedDays = {record->ramadanClaimedDays.begin(), record->ramadanClaimedDays.end()};
    return true;
}

void DailyRewardManager::SaveData() {
    ProgressRecord* record = Record();
    if (!record) return;
    record->ramadanCurrentDay = currentDay;
    // Zero stands for "never" in the record, and LoadData turns it back into none.
    record->ramadanLastClaimTicks = lastClaimTime ? lastClaimTime->ticks : 0;
    record->ramadanClaimedDays = {claimedDays.begin(), claimedDays.end()};
    DataHandler::Instance()->SaveData(true);
}

// This question can change state: it may move currentDay on and save. Say day 3 was claimed at
// 10:00. At 09:59 the next day the answer is false; from 10:00 currentDay becomes 4, is saved, and
// the answer is true. Callers that use currentDay for a claim should ask this first.
bool DailyRewardManager::IsRewardAvailable() {
    if (DayCount() == 0) return false;
    if (currentDay <= 0) currentDay = 1;
    if (currentDay > DayCount()) return false;
    if (IsClaimed(currentDay)) {
        // Without a known claim time there is nothing to wait for, and a claimed day moves on at
        // once.
        if (lastClaimTime && Now().SecondsSince(*lastClaimTime) < kDaySeconds) return false;
        const int next = std::min(currentDay + 1, DayCount());
        // Past the last day there is nowhere to move, and nothing to save.
        if (next != currentDay) {
            currentDay = next;
            SaveData();
        }
    }
    // Still claimed at this point means that the last day is done, or that the record already
    // lists the next day.
    return !IsClaimed(currentDay);
}

void DailyRewardManager::OnClaimButtonPressed() {
    Log::Info("{}: Claim Button Pressed", DEBUG_TAG);
    // The record is read again first, so that the check below judges the stored state and not an
    // older copy.
    LoadData();
    if (!IsRewardAvailable() || IsClaimed(currentDay)) {
        Log::Warning("{}: Reward NOT available yet.", DEBUG_TAG);
        return;
    }
    // ClaimTodayReward repeats these checks because the page's button calls it directly.
    ClaimTodayReward();
}

void DailyRewardManager::ClaimTodayReward() {
    // The record may have been replaced since the last look, as by a cloud copy: it decides.
    if (!LoadData() || !SavedData::TryGetPlayerData()) return;
    // IsRewardAvailable stands first because it may move currentDay, and the other tests must
    // judge the new day. The range tests guard the index below, where day 1 is entry 0.
    if (!IsRewardAvailable() || IsClaimed(currentDay) || currentDay < 1 || currentDay > DayCount()) return;
    GrantReward(rewardConfig->rewards[currentDay - 1]);
    claimedDays.insert(currentDay);
    // This starts the 24 hours that IsRewardAvailable waits before it opens the next day.
    lastClaimTime = Now();
    SaveData();
    RefreshUI();
}

void DailyRewardManager::ClaimMissedReward(int day) {
    // Only an unclaimed day before the current one can be bought: with currentDay at 5, that means
    // days 1 to 4.
    if (!LoadData() || day < 1 || day > DayCount() || day >= currentDay || IsClaimed(day)) return;
    // The gold is taken before the reward is granted, so a refused charge leaves both the reward
    // and the day untouched.
    if (!SpendGold(missedDayPenaltyGold)) {
        Log::Warning("{}: Not enough gold for missed reward.", DEBUG_TAG);
        return;
    }
    GrantReward(rewardConfig->rewards[day - 1]);
    // lastClaimTime is left alone, so buying a missed day does not push back the next regular one.
    claimedDays.insert(day);
    SaveData();
    RefreshUI();
}

void DailyRewardManager::OpenMissedRewardPopup(int day) {
    if (!missedRewardPopup) return;
    missedRewardPopup->GetObject().SetActive(true);
    missedRewardPopup->Initialize(day, missedDayPenaltyGold, *this);
}

bool DailyRewardManager::SpendGold(int amount) {
    return Wallet::Apply({Wallet::Charge(Wallet::Stat::Gold, amount)});
}

void DailyRewardManager::GrantReward(const RewardData& reward) {
    if (!SavedData::TryGetPlayerData()) return;
    switch (reward.rewardType) {
        case RewardType::Gold: Wallet::Apply({Wallet::Grant(Wallet::Stat::Gold, reward.amount)}); break;
        case RewardType::Coins: Wallet::Apply({Wallet::Grant(Wallet::Stat::Coins, reward.amount)}); break;
        case RewardType::Rim: UnlockRimReward(reward.rimId, static_cast<RimCategory>(reward.rimCategory)); break;
        case RewardType::Plate: UnlockPlateReward(reward.plateId); break;
    }
    // The rim and plate helpers change the record in memory and do not save, so this save has to
    // follow them.
    DataHandler::Instance()->SaveData(true);
}

void DailyRewardManager::UnlockRimReward(int rimId, RimCategory category) {
    ProgressRecord* record = Record();
    if (!record) return;
    // Rims are held per car, so the reward goes to the car that is current at the moment of the
    // claim.
    CarRimData& car = record->playerData.carsRims.GetCar(record->CurrentCar);
    // A rim the car already has ends the matter here, and the player's present choice of rim stays
    // as it is.
    if (car.IsUnlocked(rimId, category)) return;
    car.UnlockRim(rimId, category);
    car.selectedRimId = rimId;
    car.selectedRimCategory = category;
}

void DailyRewardManager::UnlockPlateReward(int plateId) {
    ProgressRecord* record = Record();
    if (!record) return;
    std::vector<int>& owned = record->playerData.plates;
    // Ownership of a plate belongs to the player, while fitting it belongs to a car. A plate
    // already owned is therefore not fitted again, and no event is raised.
    if (std::ranges::find(owned, plateId) != owned.end()) return;
    owned.push_back(plateId);
    CarPlateData& car = record->playerData.carsPlates.GetCar(record->CurrentCar);
    car.currentPlate = plateId;
    car.isEmptyPlate = false;
    EventHandler::OnPlateEquipped.Raise();
}

void DailyRewardManager::CheckWelcomeReward() {
    const ProgressRecord* record = Record();
    if (record && record->ramadanWelcomeClaimed) {
        Log::Info("{}: Ramadan Welcome Reward already claimed.", DEBUG_TAG);
        return;
    }
    if (!ramadanWelcomePanel) return;
    SetActive(ramadanWelcomePanel, true);
    if (ramadanWelcomeClaimButton) {
        ramadanWelcomeClaimButton->onClick.Clear();
        ramadanWelcomeClaimButton->onClick.Add(*this, &DailyRewardManager::ClaimRamadanWelcomeReward);
    }
    Log::Info("{}: Showing Ramadan Welcome Reward Panel.", DEBUG_TAG);
}

void DailyRewardManager::ClaimRamadanWelcomeReward() {
    ProgressRecord* record = Record();
    if (!record || !SavedData::TryGetPlayerData()) return;
    // A repeated press pays nothing more and just closes the panel.
    if (!record->ramadanWelcomeClaimed) {
        Wallet::Apply({Wallet::Grant(Wallet::Stat::Gold, ramadanWelcomeGoldAmount)});
        // Marked before the save, so that the stored record stops CheckWelcomeReward from offering
        // the gift at the next start.
        record->ramadanWelcomeClaimed = true;
        DataHandler::Instance()->SaveData(true);
        Log::Info("{}: Ramadan Welcome Reward Claimed", DEBUG_TAG);
    }
    SetActive(ramadanWelcomePanel, false);
}

void DailyRewardManager::RefreshUI() {
    for (int i = 0; i < static_cast<int>(rewardItems.size()) && i < DayCount(); ++i)
        if (DailyRewardItemUI* item = rewardItems[i]) item->UpdateState(currentDay, claimedDays);
    UpdateClaimButtonState();
    UpdateTimerUI();
    // Raised last, when the manager's own cards, button and labels are already drawn. The page
    // answers it with RefreshPanelUI.
    OnRewardStateChanged.Raise();
}

void DailyRewardManager::UpdateClaimButtonState() {
    const bool canClaim = IsRewardAvailable() && currentDay <= DayCount() && !IsClaimed(currentDay);
    // Kept for OnUpdate, which compares it every second to notice a day that has opened.
    shownCanClaim = canClaim;
    if (claimButton) claimButton->interactable = canClaim;
    Log::Info("{}: ClaimButton Updated | CanClaim={}", DEBUG_TAG, canClaim);
}

void DailyRewardManager::UpdateTimerUI() {
    // With no claim yet, a full day counts as passed, so nothing is left to wait for.
    const double sinceClaim = lastClaimTime ? Now().SecondsSince(*lastClaimTime) : kDaySeconds;
    int shownDay = currentDay;
    // Shows the day that is about to open before currentDay has moved. If day 3 was claimed 25
    // hours ago, the label already says 4, and the IsRewardAvailable call below then makes the
    // move.
    if (IsClaimed(currentDay) && sinceClaim >= kDaySeconds) shownDay = std::min(currentDay + 1, DayCount());
    SetText(dayText, "Day " + std::to_string(shownDay));
    SetText(dayText_2, "Day " + std::to_string(shownDay));
    std::string timer = "Reward Available!";
    if (!IsRewardAvailable()) {
        // Cut to whole seconds and never below 0. For example, 5025 seconds give 5025 / 3600 = 1
        // hour and 5025 / 60 % 60 = 23 minutes, shown as "01h 23m".
        const auto left = std::max<std::int64_t>(static_cast<std::int64_t>(kDaySeconds - sinceClaim), 0);
        timer = fmt::format("Next reward in {:02}h {:02}m", left / 3600, left / 60 % 60);
    }
    SetText(timerText, timer);
    SetText(timerText_2, timer);
}

// The calendar's page
// -----------------------------------------------------------------------------------------------------

void DailyRewardPanelView::OnEnable() {
    // Added here and removed in OnDisable, so a hidden page is not redrawn.
    DailyRewardManager::OnRewardStateChanged.Add(*this, &DailyRewardPanelView::RefreshPanelUI);
    // The flag is set only once both manager and table were found, so a page enabled too early
    // tries again the next time it is enabled.
    if (!initialized) {
        const Ref<DailyRewardManager> manager = DailyRewardManager::Instance();
        const DailyRewardConfig* config = manager ? manager->GetRewardConfig() : nullptr;
        if (!manager) {
            Log::Warning("DailyRewardManager instance not found!");
        } else if (!config) {
            Log::Warning("RewardConfig is null!");
        } else {
            initialized = true;
            for (int i = 0; i < static_cast<int>(rewardItems.size()) && i < static_cast<int>(config->rewards.size());
                 ++i)
                if (DailyRewardItemUI* item = rewardItems[i]) item->Initialize(config->rewards[i], i);
        }
    }
    // Changes raised while the page was disabled did not reach it, so it catches up here.
    RefreshPanelUI();
    timer = Start(Tick());
}

void DailyRewardPanelView::OnDisable() {
    DailyRewardManager::OnRewardStateChanged.Remove(*this);
    timer.Stop();
}

void DailyRewardPanelView::OnStart() {
    const Ref<DailyRewardManager> manager = DailyRewardManager::Instance();
    if (!claimButton || !manager) return;
    claimButton->onClick.Clear();
    // The press goes straight to the manager's claim, which reloads the record and does its own
    // checks. The page is redrawn through the event that follows.
    claimButton->onClick.Add(*manager, &DailyRewardManager::ClaimTodayReward);
}

void DailyRewardPanelView::RefreshPanelUI() {
    const Ref<DailyRewardManager> manager = DailyRewardManager::Instance();
    if (!manager) return;
    const int day = manager->CurrentDay();
    for (DailyRewardItemUI* item : rewardItems)
        if (item) item->UpdateState(day, manager->ClaimedDays());
    if (claimButton) {
        constexpr int kCalendarDays = 30;
        // The order matters: && runs left to right, and IsRewardAvailable may move the day that
        // the two later tests read.
        claimButton->interactable = manager->IsRewardAvailable() && manager->CurrentDay() <= kCalendarDays &&
                                    !manager->IsClaimed(manager->CurrentDay());
    }
}

// The result turns negative once the 24 hours are over: a claim 20 hours ago gives 14400, one 25
// hours ago gives -3600.
std::optional<double> DailyRewardPanelView::SecondsUntilNextClaim() {
    if (!Preferences::Has(LastClaimKey)) return std::nullopt;
    const std::string text = Preferences::GetString(LastClaimKey);
    std::int64_t binary = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), binary);
    // The whole text has to be a number. std::from_chars alone would accept "123abc" as 123, so
    // the end position is checked as well.
    if (error != std::errc() || end != text.data() + text.size()) {
        Log::Warning("[DailyRewardPanelView] Stored last claim time is invalid. Resetting.");
        Preferences::Delete(LastClaimKey);
        Preferences::Save();
        return std::nullopt;
    }
    // The two top bits of the binary form hold the kind of time; the rest are its ticks.
    const DateTime last{binary & 0x3FFF'FFFF'FFFF'FFFF};
    if (!last.IsValid()) return std::nullopt;
    return kDaySeconds - Now().SecondsSince(last);
}

Routine DailyRewardPanelView::Tick() {
    // Runs until OnDisable stops the job. The returned time is dropped; what remains of the call
    // is that it removes an unreadable stored value.
    for (;;) {
        SecondsUntilNextClaim();  // the page shows no time of its own: the manager's labels do
        co_await Seconds(1);
    }
}

// A day's card
// ---------------------------------------------------------------------------------------------------------

void DailyRewardItemUI::Initialize(const RewardData& data, int index) {
    day = index + 1;
    SetText(dayIndexText, std::to_string(day));
    SetText(rewardNameText, ReadsEnglish() ? data.rewardName : data.rewardNameArabic);
    SetText(rewardCountText, std::to_string(data.amount));
    // With no icon in the data, the picture already set on the card stays.
    if (rewardIcon && data.rewardIcon) rewardIcon->sprite = data.rewardIcon;
    if (button) {
        button->onClick.Clear();
        button->onClick.Add(*this, &DailyRewardItemUI::OnTapped);
    }
}

// Takes the card's look from its day. With day 5 current and open, an unclaimed day 3 is grey
// without a lock, day 5 is highlighted, and day 6 is grey with a lock. A claimed day is grey with
// the claimed mark.
void DailyRewardItemUI::UpdateState(int currentDay, const std::set<int>& claimedDays) {
    const bool claimed = claimedDays.contains(day);
    const Ref<DailyRewardManager> manager = DailyRewardManager::Instance();
    const bool available = manager && manager->IsRewardAvailable();
    SetActive(claimedImage, claimed);
    const bool openNow = !claimed && day == currentDay && available;
    const bool future = !claimed && day > currentDay;
    SetActive(grayImage, !openNow);
    SetActive(lockImage, future);
    SetActive(HighlightedImage, openNow);
}

void DailyRewardItemUI::OnTapped() {
    const Ref<DailyRewardManager> manager = DailyRewardManager::Instance();
    if (!manager) return;
    // The current day goes through the normal claim and an earlier unclaimed one opens the
    // purchase popup. A later day, or an earlier one already claimed, does nothing.
    if (day == manager->CurrentDay()) return manager->OnClaimButtonPressed();
    if (day < manager->CurrentDay() && !manager->IsClaimed(day)) manager->OpenMissedRewardPopup(day);
}

// The missed-day popup
// -------------------------------------------------------------------------------------------------

void MissedRewardPopup::Initialize(int missedDay, int cost, DailyRewardManager& owner) {
    day = missedDay;
    manager = &owner;
    // The cost appears in the message only; on confirming, the manager charges its own
    // missedDayPenaltyGold.
    SetText(messageText, fmt::format("Unlock Day {} reward for {} Gold?", day, cost));
    if (confirmButton) {
        // One popup serves every missed day. Without the clearing, each opening would add another
        // listener, and one press would confirm several times.
        confirmButton->onClick.Clear();
        confirmButton->onClick.Add(*this, &MissedRewardPopup::Confirm);
    }
    if (cancelButton) {
        cancelButton->onClick.Clear();
        cancelButton->onClick.Add(*this, &MissedRewardPopup::Close);
    }
}

void MissedRewardPopup::Confirm() {
    if (manager) manager->ClaimMissedReward(day);
    // Closes whether or not the purchase went through; a successful one shows in the redrawn
    // cards.
    Close();
}

void MissedRewardPopup::Close() {
    GetObject().SetActive(false);
}

}  // namespace RamadanDailyRewardSystem
