/*
 * Loads a banner with the size and position from the settings and shows it once it is both loaded
 * and wanted. Show() and Hide() record the wish in isVisible, and the arrival of a banner acts on
 * it.
 */
#include "game/services/ads/handlers/BannerAdHandler.h"

namespace SKV::Ads::Handlers {

namespace {

// Sizes that are not listed give no value, which leaves the placement without explicit dimensions.
std::optional<Vec2> SizeOf(BannerSize size) {
    switch (size) {
        case BannerSize::Banner: return Vec2(320, 50);
        case BannerSize::LargeBanner:
        case BannerSize::MediumRectangle: return Vec2(300, 250);
        case BannerSize::FullBanner: return Vec2(468, 60);
        case BannerSize::Leaderboard: return Vec2(728, 90);
        default: return std::nullopt;
    }
}

// x runs from 0 at the left to 1 at the right, y from 0 at the bottom to 1 at the top. Positions
// not listed fall to the bottom centre.
Vec2 AnchorOf(BannerPosition position) {
    switch (position) {
        case BannerPosition::Top: return {0.5f, 1.f};
        case BannerPosition::TopLeft: return {0.f, 1.f};
        case BannerPosition::TopRight: return {1.f, 1.f};
        case BannerPosition::BottomLeft: return {0.f, 0.f};
        case BannerPosition::BottomRight: return {1.f, 0.f};
        case BannerPosition::Center: return {0.5f, 0.5f};
        default: return {0.5f, 0.f};
    }
}

}  // namespace

BannerAdHandler::BannerAdHandler(const HandlerContext& context)
    : BaseAdHandler(context, ads::Format::Banner, context.settings.BannerId()) {}

void BannerAdHandler::Load() {
    if (isLoading) return Log::Warning("[BannerAdHandler] Already loading");
    Request("Loading banner", {SizeOf(context.settings.bannerSize), AnchorOf(context.settings.bannerPosition)});
}

void BannerAdHandler::Destroy() {
    BaseAdHandler::Destroy();
    isVisible = false;
}

void BannerAdHandler::Show() {
    // Set before the load, so the banner appears when it arrives, also if a load was already
    // running.
    isVisible = true;
    if (!IsLoaded()) return Load();
    ShowAd();
    InvokeAdShown();
}

void BannerAdHandler::Hide() {
    isVisible = false;
    if (ad) ad->Hide();
    Log::Info("[BannerAdHandler] Banner hidden");
}

void BannerAdHandler::InvokeAdLoaded() {
    BaseAdHandler::InvokeAdLoaded();
    // A banner hidden while it was loading stays off the screen.
    if (isVisible) ShowAd();
}

}  // namespace SKV::Ads::Handlers
