#pragma once

#include "engine/scene/Component.h"
#include "game/services/ads/AdMobSettings.h"
#include "net/ads/Network.h"

namespace SKV::Ads::Handlers {

/// What the manager lends to its handlers; all of it outlives them.
struct HandlerContext {
    ads::Network& network;
    const AdMobSettings& settings;
    Component& timerRunner;
};

/// Owns the ad of one format of the mediated network: loads it, retries with growing delays, and reports on it.
class BaseAdHandler : public Referable {
public:
    Event<> OnAdLoaded;
    Event<const std::string&> OnAdFailedToLoad;
    Event<> OnAdShown;
    Event<> OnAdClosed;
    Event<const std::string&> OnAdFailedToShow;
    Event<> OnAdClicked;
    Event<double, const std::string&> OnAdPaid;  ///< millionths of a unit, and the currency
    Event<const std::string&> OnMediationNetworkServed;

    virtual ~BaseAdHandler() = default;

    virtual void Load();
    virtual void Destroy();

    std::string_view AdType() const;
    const std::string& AdUnitId() const { return adUnitId; }
    bool IsLoaded() const { return isLoaded; }
    bool IsShowing() const { return isShowing; }
    const std::string& LastMediationNetwork() const { return lastMediationNetwork; }

protected:
    BaseAdHandler(const HandlerContext& context, ads::Format format, std::string unitId);

    bool CanLoad() const;

    /// Replaces the ad with a new one, and starts to load that.
    void Request(std::string_view logLine, ads::BannerPlacement placement = {});
    void DiscardAd();

    /// A network that throws counts as one that failed to show the ad.
    void ShowAd();

    virtual void InvokeAdLoaded();
    virtual void InvokeAdShown();
    virtual void InvokeAdClosed();
    virtual void InvokeAdFailedToShow(const std::string& error);
    virtual void InvokeRewardEarned(const std::string& /*type*/, double /*amount*/) {}

    HandlerContext context;
    std::shared_ptr<ads::Ad> ad;
    bool isLoading = false;

private:
    void Subscribe();
    void InvokeAdFailedToLoad(const std::string& error);
    void InvokeAdPaid(double valueMicros, const std::string& currencyCode);
    void ReportServingNetwork();
    static Routine LoadAfter(Ref<BaseAdHandler> handler, float delay);

    ads::Format format;
    std::string name;
    std::string adUnitId;
    std::string lastMediationNetwork;
    bool isLoaded = false;
    bool isShowing = false;
    int retryCount = 0;
};

}  // namespace SKV::Ads::Handlers
