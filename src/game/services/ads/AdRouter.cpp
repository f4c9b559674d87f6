/*
 * Sends each full-screen ad request to the primary provider if it has an ad ready, else to the
 * other one, and answers the caller at once when neither has. Both Show methods walk the pair from
 * InOrder and stop at the first provider that reports an ad. The overloads with an asker wrap the
 * callback and then use the same path.
 */
#include "game/services/ads/AdRouter.h"

#include "game/services/ads/AdMobManager.h"
#include "game/services/ads/LevelPlayManager.h"

namespace SKV::Ads {

namespace {

using enum AdRouter::Provider;

std::array<AdRouter::Provider, 2> InOrder(AdRouter::Provider primary) {
    // Puts the primary first and the remaining provider second: AdMob as primary gives AdMob,
    // LevelPlay.
    return {primary, primary == AdMob ? LevelPlay : AdMob};
}

}  // namespace

bool AdRouter::IsInitialized() const {
    const auto mediated = AdMobManager::Instance();
    // LevelPlay counts as initialized only while it has an ad ready, whereas AdMob is asked for
    // its own flag.
    return (mediated && mediated->IsInitialized()) || LevelPlayHasRewarded() || LevelPlayHasInterstitial();
}

void AdRouter::ShowRewarded(RewardCallback onFinished) {
    for (const Provider provider : InOrder(primaryRewarded)) {
        // Once a provider is chosen its answer is final: if it then turns the request down, the
        // other one is not tried.
        if (provider == AdMob && AdMobHasRewarded()) return AdMobManager::Instance()->ShowRewarded(onFinished);
        if (provider == LevelPlay && LevelPlayHasRewarded()) {
            return LevelPlayManager::Instance()->ShowRewarded(onFinished);
        }
    }
    Answer(onFinished, false);
}

void AdRouter::ShowInterstitial(std::function<void()> onComplete) {
    for (const Provider provider : InOrder(primaryInterstitial)) {
        if (provider == AdMob && AdMobHasInterstitial()) return AdMobManager::Instance()->ShowInterstitial(onComplete);
        if (provider == LevelPlay && LevelPlayHasInterstitial()) {
            // LevelPlay reports a bool, which is dropped because callers of an interstitial only
            // need to know when to go on.
            return LevelPlayManager::Instance()->ShowInterstitial([onComplete](bool) { Answer(onComplete); });
        }
    }
    Answer(onComplete);
}

void AdRouter::ShowRewarded(const Referable& asker, RewardCallback onFinished) {
    // The asker is held by a Ref that is tested when the ad ends, so a callback that captured the
    // asker's this pointer is not run after the asker is destroyed.
    ShowRewarded([asker = Ref(asker), onFinished](bool earned) {
        if (asker) Answer(onFinished, earned);
    });
}

void AdRouter::ShowInterstitial(const Referable& asker, std::function<void()> onComplete) {
    ShowInterstitial([asker = Ref(asker), onComplete] {
        if (asker) Answer(onComplete);
    });
}

bool AdRouter::LevelPlayHasRewarded() {
    const auto manager = LevelPlayManager::Instance();
    return manager && manager->IsRewardedAvailable();
}

bool AdRouter::LevelPlayHasInterstitial() {
    const auto manager = LevelPlayManager::Instance();
    return manager && manager->IsInterstitialAvailable();
}

bool AdRouter::AdMobHasRewarded() {
    const auto manager = AdMobManager::Instance();
    return manager && manager->IsRewardedAvailable();
}

bool AdRouter::AdMobHasInterstitial() {
    const auto manager = AdMobManager::Instance();
    return manager && manager->IsInterstitialAvailable();
}

}  // namespace SKV::Ads
