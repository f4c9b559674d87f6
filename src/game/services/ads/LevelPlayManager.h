#pragma once

#include "game/common/SingeltonBase.h"
#include "game/services/ads/AdMobSettings.h"
#include "net/ads/Network.h"

namespace SKV::Ads {

/// Runs the second network, which has no consent, notice or cooldown. It keeps a rewarded ad and an interstitial
/// loaded, and answers each request exactly once.
class LevelPlayManager : public SingeltonBase<LevelPlayManager> {
public:
    using Callback = std::function<void(bool)>;

    std::shared_ptr<ads::Network> network;
    std::string androidAppKey = "5ca7e1d01";
    std::string iosAppKey = "5ca7e1d02";
    std::string androidRewardedAdUnitId;
    std::string iosRewardedAdUnitId;
    std::string androidInterstitialAdUnitId;
    std::string iosInterstitialAdUnitId;
    bool autoLoadAfterShow = true;
    float retryDelay = 5.f;  ///< s of game time

    const std::string& AppKey() const { return GetAdUnitId(androidAppKey, iosAppKey); }
    const std::string& RewardedAdUnitId() const { return GetAdUnitId(androidRewardedAdUnitId, iosRewardedAdUnitId); }
    const std::string& InterstitialAdUnitId() const {
        return GetAdUnitId(androidInterstitialAdUnitId, iosInterstitialAdUnitId);
    }

    bool IsRewardedAvailable() const { return IsReady(rewarded); }
    bool IsInterstitialAvailable() const { return IsReady(interstitial); }

    /// Answers true at the moment of the reward, while the ad may still be up.
    void ShowRewarded(Callback onFinished) { Show(rewarded, std::move(onFinished)); }

    /// Answers whether the ad was shown.
    void ShowInterstitial(Callback onFinished) { Show(interstitial, std::move(onFinished)); }

private:
    struct Slot {
        ads::Format format;
        std::string_view name;
        std::shared_ptr<ads::Ad> ad;
        Callback pendingCallback;

        void Answer(bool result);
    };

    void OnStart() override;
    void OnDestroy() override;

    void OnStarted(const ads::StartReport& report);
    void CreateAndLoad(Slot& slot);
    void Subscribe(Slot& slot);
    void FinishShow(Slot& slot, bool result);
    void Reload(Slot& slot);
    bool IsReady(const Slot& slot) const { return initialized && slot.ad && slot.ad->IsReady(); }
    void Show(Slot& slot, Callback onFinished);

    Slot rewarded{ads::Format::Rewarded, "Rewarded"};
    Slot interstitial{ads::Format::Interstitial, "Interstitial"};
    bool initialized = false;
};

}  // namespace SKV::Ads
