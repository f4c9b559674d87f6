/*
 * Waits frame by frame for the ad manager to exist, then forwards its two initialization results
 * for as long as the component is enabled.
 */
#include "game/services/ads/AdEvents.h"

#include "game/services/ads/AdMobManager.h"

namespace SKV::Ads {

void AdEvents::OnEnable() {
    subscription = Start(Subscribe());
}

void AdEvents::OnDisable() {
    // Stopped first, so a routine still waiting for the manager cannot subscribe after the removal
    // below.
    subscription.Stop();
    if (const auto manager = AdMobManager::Instance()) {
        manager->OnInitialized.Remove(*this);
        manager->OnInitializationFailed.Remove(*this);
    }
}

Routine AdEvents::Subscribe() {
    while (!AdMobManager::Instance()) co_await NextFrame();
    AdMobManager& manager = *AdMobManager::Instance();
    manager.OnInitialized.Add(*this, [this] { OnAdsInitialized.Raise(); });
    manager.OnInitializationFailed.Add(*this, [this](const std::string& why) { OnAdsInitializationFailed.Raise(why); });
}

}  // namespace SKV::Ads
