/*
 * Shows the configured kind of ad on request and turns the outcome into events. Rewarded and
 * interstitial ads go through AdRouter, which may use either provider, while banners go straight
 * to AdMobManager. The full-screen methods raise OnAdStarted only after finding an ad, and report
 * a failure if there was none.
 */
#include "game/services/ads/AdTrigger.h"

#include "game/services/ads/AdMobManager.h"
#include "game/services/ads/AdRouter.h"

namespace SKV::Ads {

void AdTrigger::ShowAd() {
    switch (adType) {
        case AdType::Rewarded: return ShowRewarded();
        case AdType::Interstitial: return ShowInterstitial();
        case AdType::Banner: return ShowBanner();
    }
}

void AdTrigger::ShowRewarded() {
    const auto router = AdRouter::Instance();
    if (!router) {
        Log::Warning("[AdTrigger] AdRouter not found");
    } else if (!router->IsInitialized()) {
        Log::Warning("[AdTrigger] No ad provider initialized yet");
    } else if (!router->IsRewardedAvailable()) {
        Log::Info("[AdTrigger] Rewarded ad not available across providers");
        // Prepares an ad for a later attempt; the current one still fails below.
        if (const auto manager = AdMobManager::Instance()) manager->LoadRewarded();
    } else {
        // Raised before the router is called, because the router may answer inside the call and
        // the outcome must not come ahead of the start.
        OnAdStarted.Raise();
        // Capturing this is valid because passing *this as the asker makes the router drop the
        // answer once the trigger is destroyed.
        return router->ShowRewarded(*this, [this](bool earned) { ReportReward(earned); });
    }
    // Every branch that could not show an ad ends here, so listeners get an outcome in those cases
    // too.
    ReportReward(false);
}

void AdTrigger::ShowInterstitial() {
    const auto router = AdRouter::Instance();
    if (!router) {
        Log::Warning("[AdTrigger] AdRouter not found");
    } else if (!router->IsInterstitialAvailable()) {
        Log::Info("[AdTrigger] Interstitial ad not available across providers");
    } else {
        OnAdStarted.Raise();
        return router->ShowInterstitial(*this, [this] { OnAdCompleted.Raise(); });
    }
    OnAdFailed.Raise();
}

void AdTrigger::ShowBanner() {
    const auto manager = AdMobManager::Instance();
    if (!manager) {
        Log::Warning("[AdTrigger] AdMobManager not found");
        return OnAdFailed.Raise();
    }
    manager->ShowBanner();
    OnAdStarted.Raise();
}

void AdTrigger::HideBanner() {
    if (const auto manager = AdMobManager::Instance()) manager->HideBanner();
}

bool AdTrigger::IsAdAvailable() const {
    // For a banner, available means only that the manager is initialized; whether a banner has
    // loaded is not checked.
    if (adType == AdType::Banner) return AdMobManager::Instance() && AdMobManager::Instance()->IsInitialized();
    const auto router = AdRouter::Instance();
    return router && (adType == AdType::Rewarded ? router->IsRewardedAvailable() : router->IsInterstitialAvailable());
}

void AdTrigger::OnEnable() {
    if (adType == AdType::Banner && showOnEnable) ShowBanner();
}

void AdTrigger::OnDisable() {
    // The manager has a single banner handler, so this hides the banner whichever trigger showed
    // it.
    if (adType == AdType::Banner && hideOnDisable) HideBanner();
}

// Raises two events in a fixed order: with earned false, OnAdFailed and then
// OnRewardResult(false). An ad that ran but gave no reward is therefore reported like one that
// could not be shown.
void AdTrigger::ReportReward(bool earned) {
    (earned ? OnAdCompleted : OnAdFailed).Raise();
    OnRewardResult.Raise(earned);
}

}  // namespace SKV::Ads
