/*
 * Adds an expiry to the base handler's loaded ad and replaces a stale one when asked to show it.
 */
#include "game/services/ads/handlers/AppOpenAdHandler.h"

namespace SKV::Ads::Handlers {

namespace {

constexpr double kExpirationHours = 4;

}  // namespace

AppOpenAdHandler::AppOpenAdHandler(const HandlerContext& context)
    : BaseAdHandler(context, ads::Format::AppOpen, context.settings.AppOpenId()) {}

bool AppOpenAdHandler::IsAdAvailable() const {
    // An ad loaded at 10:00 UTC is refused from 14:00 on.
    return IsLoaded() && DateTime::UtcNow() < loadTime.AddHours(kExpirationHours);
}

void AppOpenAdHandler::Show() {
    if (IsShowing()) return Log::Info("[AppOpenAdHandler] Already showing app open ad");
    if (IsAdAvailable()) return ShowAd();
    Log::Info("[AppOpenAdHandler] Ad not available or expired");
    // Load() refuses while an ad counts as loaded, so the stale one must go first.
    if (IsLoaded()) DiscardAd();
    Load();
}

void AppOpenAdHandler::InvokeAdLoaded() {
    // Stamped before the base raises OnAdLoaded, so listeners can already rely on IsAdAvailable().
    loadTime = DateTime::UtcNow();
    BaseAdHandler::InvokeAdLoaded();
}

}  // namespace SKV::Ads::Handlers
