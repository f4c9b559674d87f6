/*
 * Drives one ad object through loading, showing and closing, and passes its events on to
 * listeners. Request() replaces the ad, subscribes to it and loads it; the Invoke methods then
 * update the flags before they raise the matching event. Failed loads schedule another Load() on
 * the shared timer runner, and a closed ad loads its successor if automatic loading is on.
 */
#include "game/services/ads/handlers/BaseAdHandler.h"

#include "game/services/ads/Mediation.h"

namespace SKV::Ads::Handlers {

// The name is built by AdType(), which reads format, so format must stay declared before name.
BaseAdHandler::BaseAdHandler(const HandlerContext& context, ads::Format format, std::string unitId)
    : context(context), format(format), name(fmt::format("{}AdHandler", AdType())), adUnitId(std::move(unitId)) {}

void BaseAdHandler::Load() {
    if (CanLoad()) Request("Loading ad");
}

void BaseAdHandler::Destroy() {
    DiscardAd();
    isLoading = false;
}

// Indexed by the number of the format, so the order must match ads::Format.
std::string_view BaseAdHandler::AdType() const {
    constexpr std::array kNames{"Rewarded", "Interstitial", "Banner", "AppOpen"};
    return kNames[static_cast<size_t>(format)];
}

bool BaseAdHandler::CanLoad() const {
    if (isLoading) {
        Log::Warning("[{}] Already loading", name);
    } else if (isLoaded) {
        Log::Warning("[{}] Already loaded", name);
    } else if (adUnitId.empty()) {
        Log::Error("[{}] Ad unit ID is empty", name);
    } else {
        return true;
    }
    return false;
}

void BaseAdHandler::Request(std::string_view logLine, ads::BannerPlacement placement) {
    DiscardAd();
    // Set before the ad is created, so that a failure reported from here on clears it again.
    isLoading = true;
    Log::Info("[{}] {}: {}", name, logLine, adUnitId);
    Log::Info("[BaseAdHandler] ad_query (analytics disabled) - unit={}, type={}", adUnitId, AdType());
    ad = context.network.NewAd(format, adUnitId, placement);
    // A missing ad takes the normal failure path and so gets the same retries.
    if (!ad) return InvokeAdFailedToLoad("Loaded ad is null");
    // Subscribed before loading starts, or an early result would go unheard.
    Subscribe();
    ad->Load();
}

// Leaves isLoading alone: Request() sets it right after, and Destroy() clears it.
void BaseAdHandler::DiscardAd() {
    ad.reset();
    isLoaded = false;
    isShowing = false;
}

void BaseAdHandler::ShowAd() {
    try {
        // The ad can be discarded between the request and this call, for instance while a notice
        // is up. Reporting that as a failure lets the derived handler answer its pending request.
        if (!ad) throw std::runtime_error("The ad is gone.");
        ad->Show();
    } catch (const std::exception& error) {
        InvokeAdFailedToShow(error.what());
    }
}

void BaseAdHandler::Subscribe() {
    ad->onLoaded = [this] {
        ReportServingNetwork();
        InvokeAdLoaded();
    };
    ad->onOpened = [this] {
        if (format != ads::Format::Banner) ReportServingNetwork();
        InvokeAdShown();
    };
    ad->onClicked = [this] {
        Log::Info("[{}] Ad clicked", name);
        OnAdClicked.Raise();
    };
    // Binding a pointer to a virtual method still dispatches virtually, so the overrides of
    // derived handlers run.
    ad->onLoadFailed = std::bind_front(&BaseAdHandler::InvokeAdFailedToLoad, this);
    ad->onShowFailed = std::bind_front(&BaseAdHandler::InvokeAdFailedToShow, this);
    ad->onRewarded = std::bind_front(&BaseAdHandler::InvokeRewardEarned, this);
    ad->onClosed = std::bind_front(&BaseAdHandler::InvokeAdClosed, this);
    ad->onPaid = std::bind_front(&BaseAdHandler::InvokeAdPaid, this);
}

void BaseAdHandler::InvokeAdLoaded() {
    isLoading = false;
    isLoaded = true;
    retryCount = 0;
    Log::Info("[{}] Ad loaded successfully", name);
    OnAdLoaded.Raise();
}

void BaseAdHandler::InvokeAdFailedToLoad(const std::string& error) {
    isLoaded = false;
    isLoading = false;
    Log::Warning("[{}] Ad failed to load: {}", name, error);
    OnAdFailedToLoad.Raise(error);

    const AdMobSettings& settings = context.settings;
    if (!settings.autoLoadAds || retryCount >= settings.maxRetryAttempts) return;
    // The delay doubles with each failure in a row: a retryDelay of 2 s and 3 attempts give 2, 4
    // and 8 s, then no more. Only a successful load sets the count back to zero.
    const float delay = std::ldexp(settings.retryDelay, retryCount++);
    Log::Info("[{}] Retrying in {}s (attempt {}/{})", name, delay, retryCount, settings.maxRetryAttempts);
    context.timerRunner.Start(LoadAfter(this, delay));
}

void BaseAdHandler::InvokeAdShown() {
    isShowing = true;
    Log::Info("[{}] Ad shown", name);
    OnAdShown.Raise();
}

void BaseAdHandler::InvokeAdClosed() {
    // Must be cleared before the Load() below, which would otherwise refuse because an ad counts
    // as loaded.
    isLoaded = false;
    isShowing = false;
    Log::Info("[{}] Ad closed", name);
    OnAdClosed.Raise();
    // The request that this ad served is still to be answered, whatever becomes of the next ad.
    if (context.settings.autoLoadAds) Log::Guard(name, [this] { Load(); });
}

void BaseAdHandler::InvokeAdFailedToShow(const std::string& error) {
    isShowing = false;
    Log::Warning("[{}] Ad failed to show: {}", name, error);
    OnAdFailedToShow.Raise(error);
}

void BaseAdHandler::InvokeAdPaid(double valueMicros, const std::string& currencyCode) {
    Log::Info("[{}] Ad paid: {} micros, currency={}", name, valueMicros, currencyCode);
    OnAdPaid.Raise(valueMicros, currencyCode);
    Log::Info("[BaseAdHandler] ad_impression (analytics disabled) - micros={}, currency={}, unit={}, type={}",
              valueMicros, currencyCode, adUnitId, AdType());
}

void BaseAdHandler::ReportServingNetwork() {
    const std::string adapter = ad->AdapterName();
    // Without an adapter name the last known network is kept and nothing is raised.
    if (adapter.empty()) return;
    lastMediationNetwork = NetworkDisplayName(adapter);
    Log::Info("[{}] Mediation network served: {}", name, lastMediationNetwork);
    OnMediationNetworkServed.Raise(lastMediationNetwork);
}

// Static and given a Ref, since the handler may be destroyed during the wait.
Routine BaseAdHandler::LoadAfter(Ref<BaseAdHandler> handler, float delay) {
    co_await RealSeconds(delay);
    if (handler) handler->Load();
}

}  // namespace SKV::Ads::Handlers
