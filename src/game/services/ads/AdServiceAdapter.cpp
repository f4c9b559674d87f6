/*
 * Forwards ad calls from a scene component to the AdMobManager found when the component was
 * created. Without a manager, availability is false, Show requests are answered at once and banner
 * calls do nothing.
 */
#include "game/services/ads/AdServiceAdapter.h"

#include "engine/core/Format.h"
#include "game/services/ads/AdMobManager.h"

namespace SKV::Ads {

bool AdServiceAdapter::IsRewardedAvailable() {
    // With waitForInitialization on, polling before the start is done returns here and does not
    // reach the manager, which would log a warning.
    if (!manager || (waitForInitialization && !manager->IsInitialized())) return false;
    return manager->IsRewardedAvailable();
}

void AdServiceAdapter::ShowRewarded(RewardCallback onFinished) {
    LogAction("ShowRewarded requested");
    if (!manager) {
        LogAction("Manager not found, failing");
        return Answer(onFinished, false);
    }
    manager->ShowRewarded([self = Ref(*this), onFinished](bool earned) {
        // The Ref guards only the log line. The answer below is passed on even if this adapter was
        // destroyed while the ad was showing.
        if (self) self->LogAction(fmt::format("Rewarded ad completed: {}", Format::Bool(earned)));
        Answer(onFinished, earned);
    });
}

bool AdServiceAdapter::IsInterstitialAvailable() const {
    return manager && manager->IsInterstitialAvailable();
}

void AdServiceAdapter::ShowInterstitial(std::function<void()> onComplete) {
    LogAction("ShowInterstitial requested");
    if (!manager) return Answer(onComplete);
    manager->ShowInterstitial(std::move(onComplete));
}

void AdServiceAdapter::ShowBanner() {
    LogAction("ShowBanner requested");
    if (manager) manager->ShowBanner();
}

void AdServiceAdapter::HideBanner() {
    LogAction("HideBanner requested");
    if (manager) manager->HideBanner();
}

void AdServiceAdapter::OnCreate() {
    // Looked up once, so a manager created after this component is not picked up.
    manager = AdMobManager::Instance();
    if (!manager && simulateAdsInEditor) Log::Warning("[AdServiceAdapter] AdMobManager not found!");
}

void AdServiceAdapter::LogAction(std::string_view action) const {
    if (logActions) Log::Info("[AdServiceAdapter] {}", action);
}

}  // namespace SKV::Ads
