/*
 * Declares the popup component, its scene references and the state it shares between loading,
 * claiming and drawing. The scene fills the public references, and the code tests widgets for null
 * before using them, so a layout may leave some out. Outside code can ask whether a claim is
 * possible, start one and listen for it, while the private methods keep progress, the derived
 * values and the widgets in step.
 */
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"
#include "game/economy/dailyreward/RewardProgress.h"
#include "game/economy/dailyreward/RewardsData.h"

class Button;
class Label;
class Picture;

/// The seven-day reward popup: one day a claim, every `cooldownHours`, confirmed by the server when it can be asked and
/// else claimed on the device. A missed day costs nothing; after the seventh day the other week begins.
class DailyRewardsManager : public Component {
public:
    // The last known progress, rewritten after each completed claim and after a load that used the
    // server's answer.
    static constexpr const char* LocalProgressPrefsKey = "DailyRewardLocalProgress";
    // While this entry exists, loading prefers the device's progress to the server's.
    static constexpr const char* PendingProgressPrefsKey = "PendingRewardSave";

    /// One day card.
    struct DayUI {
        Ref<Label> rewardText;
        Ref<Button> claimButton;
        Ref<Label> rewardLabel;
        Ref<Picture> rewardImage;
        Ref<Picture> lockImage;
        Ref<Object> tickIcon;
        Ref<Picture> tickImage;  ///< the claimed stamp, in the player's language
        Ref<Picture> highlightBackground;
        Ref<Picture> orangeDot;
    };

    // Bundled rewards that fill days the loaded week leaves blank. May be null, and those days
    // then stay empty.
    std::shared_ptr<const RewardsData> weeklyRewardsData;
    std::shared_ptr<const RewardIcon> rewardIcon;
    // Indexed by day from 0, so the order of the cards must follow the order of the rewards.
    std::array<DayUI, 7> week;
    Ref<Button> claimNowButton;
    int cooldownHours = 24;
    bool loopAfterDay7 = true;
    bool autoCloseAfterClaim = true;
    float autoCloseDelaySeconds = 3;
    // Raised with the zero-based day after the claim has been stored, and not when the popup was
    // destroyed meanwhile.
    Event<int> onDayClaimed;

    Ref<Label> nextRewardTimer;
    Ref<Object> rewardRedyTxt;
    Ref<Object> rewardNotReadyTxt;
    Ref<Object> closeButtonRoot;
    Ref<Picture> orangeDot;
    bool showCloseByDefault = true;
    Color claimableDotColor{1, 0.55f, 0, 1};
    Sprite claimedEnglish;
    Sprite claimedArabic;
    Ref<Object> popupRoot;

    // Run EnsureProgressShape after replacing it, since drawing and claiming index its flags.
    PlayerRewardProgress progress;
    FirebaseWeekData serverWeekData;
    // Derived from progress by DeriveDisplayState; setting it alone does not move the stored day.
    int nextDayIndex = 0;
    std::optional<DateTime> lastClaimUtc;  ///< none: never claimed

    Task<> ClaimDay(int index);
    // The task is not awaited, so this returns before the claim is finished.
    void ClaimCurrentAvailable() { ClaimDay(nextDayIndex); }
    bool CanClaimCurrentReward() const;
    bool CanClaimNow() const { return CanClaimCurrentReward(); }
    bool IsStartupComplete() const { return _startupComplete; }
    bool IsReady() const;
    bool IsClaimInFlight() const { return _claimInFlight; }

    /// From the device copy alone, for the hub's dot before the popup has run.
    static bool CheckCanClaimFromLocalData(int cooldownHours);
    // False means nothing was paid; an amount of 0 or less returns true.
    static bool ApplyReward(const std::string& rewardType, int amount);
    static std::optional<RewardTypes> TryResolveRewardType(const std::string& rawType);
    static void EnsureProgressShape(PlayerRewardProgress& progress);

    void RefreshAll();
    void OnCloseClick();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    Task<> StartUp();
    Task<> Load();
    PlayerRewardProgress LoadLocalProgressFallback();
    static std::optional<PlayerRewardProgress> TryLoadProgressFromPrefs(const char* key);
    void SaveLocalProgressBackup() const;
    FirebaseWeekData BuildWeekDataFromLocalRewards() const;
    FirebaseWeekData MergeWithLocalWeekData(std::optional<FirebaseWeekData> loaded) const;
    void DeriveDisplayState(bool nowWhenUnset);
    void AdvanceProgressAfterLocalClaim(int index);
    void NormalizeServerClaimProgress(int index);
    bool CanFallbackToLocalClaim(const std::optional<DailyRewardClaimResult>& result) const;
    bool IsClaimable(int index) const;

    void DrawCard(int index);
    void ApplyIcon(DayUI& card, const FirebaseDayReward& day) const;
    void UpdateTimerLabel();
    void RefreshTodayVisual();
    void UpdateGlobalClaimButton();
    void ApplyLanguage(const std::string& code);
    Task<> CloseLater();

    double t = 0;
    // Lets the label be set only when its text differs from the last one.
    std::string _lastTimerText;
    bool _lastReadyState = false;
    // False until the ready state has been announced once, so that the first one goes out even if
    // it equals the default.
    bool _readyStateInitialized = false;
    bool _startupStarted = false;
    bool _startupComplete = false;
    // True from the server request until the claim is stored or given up; it admits one claim at a
    // time.
    bool _claimInFlight = false;
};
