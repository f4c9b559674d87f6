#pragma once

#include "engine/scene/Component.h"
#include "game/services/ads/IAdService.h"

namespace SKV::Ads {

class AdMobManager;

/// Lets a screen hold the mediated network as an `IAdService` of its own scene.
class AdServiceAdapter : public Component, public IAdService {
public:
    bool waitForInitialization = true;
    bool simulateAdsInEditor = true;  ///< warns when there is no manager
    bool logActions = true;

    bool IsRewardedAvailable() override;
    void ShowRewarded(RewardCallback onFinished) override;
    bool IsInterstitialAvailable() const;
    void ShowInterstitial(std::function<void()> onComplete);
    void ShowBanner();
    void HideBanner();

private:
    void OnCreate() override;
    void LogAction(std::string_view action) const;

    Ref<AdMobManager> manager;
};

}  // namespace SKV::Ads
