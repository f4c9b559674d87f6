#pragma once

#include "engine/core/DateTime.h"
#include "game/services/ads/handlers/BaseAdHandler.h"

namespace SKV::Ads::Handlers {

/// Keeps an ad for the player's return to the game. It goes stale after four hours.
class AppOpenAdHandler : public BaseAdHandler {
public:
    explicit AppOpenAdHandler(const HandlerContext& context);

    bool IsAdAvailable() const;

    /// Without an ad to show, loads one for next time.
    void Show();

private:
    void InvokeAdLoaded() override;

    DateTime loadTime;
};

}  // namespace SKV::Ads::Handlers
