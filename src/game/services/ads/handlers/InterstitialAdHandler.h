#pragma once

#include "game/services/ads/handlers/BaseAdHandler.h"

namespace SKV::Ads::Handlers {

class InterstitialAdHandler : public BaseAdHandler {
public:
    explicit InterstitialAdHandler(const HandlerContext& context);

    /// Puts up the notice, which starts the cooldown, then the ad. Answers a frame after the ad ends.
    void Show(std::function<void()> onComplete, bool forcePastCooldown);
    bool HasRequest() const { return pendingCallback.has_value(); }

    bool IsCooldownComplete() const;
    float CooldownRemaining() const;  ///< s

private:
    void InvokeAdClosed() override;
    void InvokeAdFailedToShow(const std::string& error) override;
    void Complete();

    std::optional<std::function<void()>> pendingCallback;
    double lastShowTime;  ///< s of real time
};

}  // namespace SKV::Ads::Handlers
