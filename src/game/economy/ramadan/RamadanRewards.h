#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"
#include "game/playerdata/records/CarsRimData.h"

class Button;
class JsonNode;
class Label;
class Picture;

/// The seasonal calendar: thirty days, one claim a day, 24 hours apart by the server's clock, and a welcome gift.
namespace RamadanDailyRewardSystem {

enum class RewardType { Gold = 0, Coins = 1, Rim = 2, Plate = 3 };

struct RewardData {
    int day = 0;
    std::string rewardName;
    std::string rewardNameArabic;
    std::string description;
    Sprite rewardIcon;
    RewardType rewardType = RewardType::Gold;
    int amount = 0;
    std::string itemId;
    int rimId = 0;
    int rimCategory = 0;  ///< a RimCategory
    int plateId = 0;
};

struct DailyRewardConfig {
    std::vector<RewardData> rewards;  ///< day 1 first

    static DailyRewardConfig FromJson(const JsonNode& table);
};

class DailyRewardManager;

/// One day's card.
class DailyRewardItemUI : public Component {
public:
    Ref<Label> dayIndexText;
    Ref<Label> rewardNameText;
    Ref<Label> rewardCountText;
    Ref<Picture> rewardIcon;
    Ref<Object> claimedImage;
    Ref<Object> grayImage;
    Ref<Object> lockImage;
    Ref<Object> HighlightedImage;
    Ref<Button> button;  ///< offers a missed day for gold

    int Day() const { return day; }
    void Initialize(const RewardData& data, int index);
    void UpdateState(int currentDay, const std::set<int>& claimedDays);

private:
    void OnTapped();

    int day = 0;
};

/// Asks whether to buy a missed day for gold.
class MissedRewardPopup : public Component {
public:
    Ref<Label> messageText;
    Ref<Button> confirmButton;
    Ref<Button> cancelButton;

    void Initialize(int day, int cost, DailyRewardManager& manager);
    void Confirm();
    void Close();

private:
    int day = 0;
    Ref<DailyRewardManager> manager;
};

/// The calendar's days as a page of its own: its cards and claim button follow the manager, which runs the calendar.
class DailyRewardPanelView : public Component {
public:
    static constexpr const char* LastClaimKey = "RR_LastClaimTime";

    std::vector<Ref<DailyRewardItemUI>> rewardItems;
    Ref<Button> claimButton;

    void RefreshPanelUI();
    /// The time left until 24 hours after the claim kept under `LastClaimKey`; none without a readable one, which is
    /// removed.
    std::optional<double> SecondsUntilNextClaim();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    Routine Tick();

    bool initialized = false;
    Job timer;
};

class DailyRewardManager : public Component {
public:
    static constexpr const char* DEBUG_TAG = "RamadanDailyRewardManager";

    std::shared_ptr<const DailyRewardConfig> rewardConfig;
    Ref<Object> rewardCanvas;
    std::vector<Ref<DailyRewardItemUI>> rewardItems;
    Ref<Button> claimButton;
    Ref<MissedRewardPopup> missedRewardPopup;
    Ref<Label> timerText;
    Ref<Label> dayText;
    Ref<Label> timerText_2;
    Ref<Label> dayText_2;
    Ref<Object> ramadanWelcomePanel;
    Ref<Button> ramadanWelcomeClaimButton;
    int missedDayPenaltyGold = 10;
    int ramadanWelcomeGoldAmount = 500;

    static inline Event<> OnRewardStateChanged;
    static Ref<DailyRewardManager> Instance();

    int CurrentDay() const { return currentDay; }
    const DailyRewardConfig* GetRewardConfig() const { return rewardConfig.get(); }
    bool IsClaimed(int day) const { return claimedDays.contains(day); }
    const std::set<int>& ClaimedDays() const { return claimedDays; }

    /// Whether today's reward can be claimed now. Moves on to the next day once 24 hours have passed since a claim.
    bool IsRewardAvailable();
    void ClaimTodayReward();
    void OnClaimButtonPressed();
    void ClaimMissedReward(int day);
    void OpenMissedRewardPopup(int day);
    void ClaimRamadanWelcomeReward();

    void RefreshUI();
    void UpdateClaimButtonState();
    void UpdateTimerUI();
    /// False without a record.
    bool LoadData();
    void SaveData();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    int DayCount() const { return rewardConfig ? static_cast<int>(rewardConfig->rewards.size()) : 0; }
    void CheckWelcomeReward();
    void GrantReward(const RewardData& reward);
    /// For the current car: unlocks the rim and fits it, unless it has it already.
    static void UnlockRimReward(int rimId, RimCategory category);
    /// Owns the plate and fits it to the current car, unless it is owned already.
    static void UnlockPlateReward(int plateId);
    static bool SpendGold(int amount);

    int currentDay = 1;
    std::optional<DateTime> lastClaimTime;  ///< none: never
    std::set<int> claimedDays;
    double sinceTimer = 0;
    bool shownCanClaim = false;  ///< what the last drawing showed of today's claim
};

}  // namespace RamadanDailyRewardSystem
