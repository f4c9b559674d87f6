#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/scene/Component.h"
#include "game/economy/store/IAPItemData.h"

class Button;
class DataHandler;
class Label;
class Picture;

namespace SKV::Ads {
class IAdService;
}

namespace SKV::IAP {

/// One offer of the store: watched for a rewarded ad, paid with gold, or paid with keys. It keeps its labels and its
/// enabled state in step with the balance, the ad limit of free items and whether an ad is ready.
///
/// A free item counts its ads per device under its `itemId`: at `dailyAdLimit` it waits for the next UTC date, or for
/// 24 hours after the limit was reached, whichever comes first, and shows the countdown meanwhile.
class IAPItemButton : public Component {
public:
    static constexpr float ButtonStateRefreshInterval = 0.5f;            ///< s
    static constexpr float DefaultCountdownUpdateIntervalSeconds = 1.f;  ///< s

    std::optional<IAPItemData> iapItem;
    int dailyAdLimit = 10;
    bool disableWhenPurchased = true;

    Ref<Label> nameText;
    Ref<Label> descriptionText;
    Ref<Label> priceText;
    Ref<Label> rewardsText;
    Ref<Picture> iconImage;
    Ref<Object> processingIndicator;
    Ref<Object> purchasedIndicator;
    Ref<Object> NotificationDot;
    Ref<Object> freeBanner;
    Ref<Object> adBannerImage;
    Ref<Label> adBannerText;
    Ref<Object> discountBadge;
    Ref<Label> discountText;
    Ref<Label> originalPriceText;
    Ref<Object> timerContainer;
    Ref<Label> timerText;
    Ref<Object> bonusIndicator;
    Ref<Label> bonusText;
    Ref<Object> specialBadgeObject;
    Ref<Label> specialBadgeText;

    float countdownUpdateInterval = DefaultCountdownUpdateIntervalSeconds;  ///< s, 0.25 or more
    Ref<Object> adLimitBanner;                                              ///< while ads remain
    Ref<Label> adCounterText;                                               ///< "3/10"
    Ref<Object> resetCountdownPanel;                                        ///< while the limit holds
    Ref<Label> resettingText;
    Ref<Label> countdownTimerText;

    /// A developer's switch that forces counts and moves the clock; off in the game.
    bool enableTestingMode = false;
    int testAdCount = -1;
    int testHoursToSkip = 0;
    float testCountdownSeconds = -1.f;  ///< s; below 0 is off

    /// For other components; the messages reach only these.
    Event<const IAPItemData&> OnPurchaseProcessing;
    Event<const IAPItemData&> OnPurchaseSuccess;
    Event<const IAPItemData&, const std::string&> OnPurchaseFailed;

    Ref<Button> button;
    bool isProcessing = false;

    /// Every live button, each once.
    static std::vector<Ref<IAPItemButton>>& AllInstances();
    /// Redraws every registered button whose object is active.
    static void RefreshAllUI();

    void SetIAPItem(IAPItemData item);
    void UpdateUI();
    void OnButtonClicked();

    /// A set-up aid: fills the labels from direct children by their names.
    void AutoAssignUIReferences();

    int GetDailyAdsWatched();
    void CheckAndResetDailyLimit();
    void IncrementDailyAdCount();
    void UpdateAdCounterUI();

    void SetTestAdCount(int count);
    void SetTestTimeOffset(int hours);
    void SetTestCountdownSeconds(float seconds);
    void ResetTestAdLimit();
    void SimulateWatchAd();
    void Simulate24HoursPassed();
    void ClearTestingData();

    /// Whether this is a free item whose ad can be watched now.
    bool CanWatchNow();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void UpdateSpecialUI();
    void ButtonStateUpdate();
    void HandleFreeItem();
    void HandleGoldPurchase();
    void HandleKeyPurchase();
    DataHandler* StoreOrFail();
    void BeginProcessing();
    void EndPurchase();
    void GrantAmounts();
    void GrantFreeItemRewards();
    void ShowNotAvailable(std::string message);
    void Fail(std::string message);
    bool RefuseInvalid(std::string_view reason, std::string_view flow);
    static void UpdateTopBarHUD();
    static Ads::IAdService* FindAdService();
    static void RaiseStoreVideoState();

    DateTime StoreNow() const;
    std::optional<DateTime> GetLimitReachedTimestamp();
    void ResetLimitForItem();
    void UpdateCountdownTimer();
    void StartCountdownLoop();
    void StopCountdownLoop();
    Routine CountdownLoop();
    void LoadTestState();
    bool InTestMode() const;
    bool RefuseOutsideTestMode() const;

    bool registered = false;
    Job balanceCheck;
    Job countdown;
    bool countdownRunning = false;
    bool inCountdownTick = false;
    std::string lastAdCounterDisplay;
    std::string lastCountdownDisplay;
};

}  // namespace SKV::IAP
