#pragma once

#include "game/services/ads/IAdService.h"
#include "game/services/ads/handlers/BaseAdHandler.h"

namespace SKV::Ads::Handlers {

class RewardedAdHandler : public BaseAdHandler {
public:
    Event<const std::string&, double> OnUserEarnedReward;

    explicit RewardedAdHandler(const HandlerContext& context);

    /// Puts up the notice, then the ad. Answers in the frame in which the ad ends.
    void Show(RewardCallback onComplete);
    bool HasRequest() const { return pendingCallback.has_value(); }

private:
    void InvokeRewardEarned(const std::string& type, double amount) override;
    void InvokeAdClosed() override;
    void InvokeAdFailedToShow(const std::string& error) override;
    void Complete(bool earned);

    std::optional<RewardCallback> pendingCallback;
    bool earnedReward = false;
};

}  // namespace SKV::Ads::Handlers
