#pragma once

#include "engine/scene/Component.h"

namespace SKV::Ads {

/// Binds one kind of ad to an object of a screen, and reports the outcome to listeners that the screen wires.
class AdTrigger : public Component {
public:
    enum class AdType { Rewarded, Interstitial, Banner };

    AdType adType = AdType::Rewarded;
    bool showOnEnable = false;  ///< for a banner
    bool hideOnDisable = true;  ///< for a banner

    Event<> OnAdStarted;
    Event<> OnAdCompleted;
    Event<> OnAdFailed;
    Event<bool> OnRewardResult;

    void ShowAd();
    void ShowRewarded();
    void ShowInterstitial();
    void ShowBanner();
    void HideBanner();
    bool IsAdAvailable() const;

private:
    void OnEnable() override;
    void OnDisable() override;

    void ReportReward(bool earned);
};

}  // namespace SKV::Ads
