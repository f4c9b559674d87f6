#pragma once

#include "game/common/SingeltonBase.h"
#include "game/services/ads/IAdService.h"

namespace SKV::Ads {

/// Where screens ask for a full-screen ad. It hands the request to the primary network, or else to the other one.
///
///     const auto router = AdRouter::Instance();
///     if (router && router->IsRewardedAvailable()) router->ShowRewarded(*this, [this](bool earned) { ... });
class AdRouter : public SingeltonBase<AdRouter> {
public:
    enum class Provider { LevelPlay, AdMob };

    Provider primaryRewarded = Provider::LevelPlay;
    Provider primaryInterstitial = Provider::LevelPlay;

    bool IsInitialized() const;
    bool IsRewardedAvailable() const { return LevelPlayHasRewarded() || AdMobHasRewarded(); }
    bool IsInterstitialAvailable() const { return LevelPlayHasInterstitial() || AdMobHasInterstitial(); }

    /// Each request is answered exactly once: inside the call when there is no ad, else whenever the ad ends.
    void ShowRewarded(RewardCallback onFinished);
    void ShowInterstitial(std::function<void()> onComplete);

    /// The same, but the answer is dropped when `asker` has been destroyed meanwhile.
    void ShowRewarded(const Referable& asker, RewardCallback onFinished);
    void ShowInterstitial(const Referable& asker, std::function<void()> onComplete);

    static bool LevelPlayHasRewarded();
    static bool LevelPlayHasInterstitial();
    static bool AdMobHasRewarded();
    static bool AdMobHasInterstitial();
};

}  // namespace SKV::Ads
