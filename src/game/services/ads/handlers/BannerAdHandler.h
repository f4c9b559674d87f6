#pragma once

#include "game/services/ads/handlers/BaseAdHandler.h"

namespace SKV::Ads::Handlers {

/// Keeps one banner. Whether it is wanted on screen is independent of whether it has loaded.
class BannerAdHandler : public BaseAdHandler {
public:
    explicit BannerAdHandler(const HandlerContext& context);

    /// Also replaces a banner that has loaded.
    void Load() override;
    void Destroy() override;

    void Show();
    void Hide();
    bool IsVisible() const { return isVisible; }

private:
    void InvokeAdLoaded() override;

    bool isVisible = false;
};

}  // namespace SKV::Ads::Handlers
