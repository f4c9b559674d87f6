#pragma once

#include "engine/scene/Component.h"

class Button;
class Label;

namespace SKV::Ads {

/// The store's two buttons that pay coins or gold for a rewarded ad. They share a daily limit, counted on this device
/// per UTC date; each has its own cooldown, which lives in memory only.
class StoreAdButtons : public Component {
public:
    Ref<Button> watchAdForCoinsButton;
    int coinsReward = 1000;
    float coinsAdCooldown = 300.f;  ///< s of real time
    Ref<Button> watchAdForGoldButton;
    int goldReward = 50;
    float goldAdCooldown = 600.f;  ///< s of real time
    int dailyAdLimit = 10;         ///< both buttons together
    Ref<Object> coinsAdUnavailableText;
    Ref<Object> goldAdUnavailableText;
    Ref<Label> adCounterText;
    Ref<Label> resetTomorrowText;

    double lastCoinsAdTime = -999;  ///< s of real time since the start
    double lastGoldAdTime = -999;

    void OnWatchAdForCoins();
    void OnWatchAdForGold();
    int GetDailyAdsWatched();
    bool CanWatchCoinsAd() const;
    bool CanWatchGoldAd() const;

private:
    struct Kind;

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnUpdate() override;

    void CheckAndResetDailyLimit();
    void UpdateButtonStates();
    void UpdateAdCounterUI();
    bool CanWatch(double lastTime, float cooldown) const;
    void Watch(const Kind& kind);
    void Grant(const Kind& kind);
};

}  // namespace SKV::Ads
