/*
 * Shows a rewarded ad behind a notice and answers whether the reward was earned. The reward event
 * only sets a flag; the answer waits until the ad closes or fails to show.
 */
#include "game/services/ads/handlers/RewardedAdHandler.h"

#include "game/services/ads/AdLabelOverlay.h"

namespace SKV::Ads::Handlers {

RewardedAdHandler::RewardedAdHandler(const HandlerContext& context)
    : BaseAdHandler(context, ads::Format::Rewarded, context.settings.RewardedId()) {}

void RewardedAdHandler::Show(RewardCallback onComplete) {
    if (!IsLoaded()) {
        Log::Warning("[RewardedAdHandler] Ad not loaded");
        return Answer(onComplete, false);
    }
    const auto showAd = [self = Ref(*this)] {
        if (self) self->ShowAd();
    };
    // A second request is refused without touching the one that is waiting.
    if (HasRequest() || !AdLabelOverlay::GetOrCreate().ShowForRewarded(showAd)) return Answer(onComplete, false);
    pendingCallback = std::move(onComplete);
    earnedReward = false;
}

void RewardedAdHandler::InvokeRewardEarned(const std::string& type, double amount) {
    earnedReward = true;
    Log::Info("[RewardedAdHandler] User earned reward: {} x {}", type, amount);
    OnUserEarnedReward.Raise(type, amount);
}

void RewardedAdHandler::InvokeAdClosed() {
    BaseAdHandler::InvokeAdClosed();
    Complete(earnedReward);
}

void RewardedAdHandler::InvokeAdFailedToShow(const std::string& error) {
    BaseAdHandler::InvokeAdFailedToShow(error);
    Complete(false);
}

void RewardedAdHandler::Complete(bool earned) {
    // Cleared so that a reward cannot count for the next ad; the answer uses the copy in the
    // parameter.
    earnedReward = false;
    // The request is taken out first, so the callback can ask for another ad. An optional holding
    // an empty callback still counts as a request.
    if (const auto callback = std::exchange(pendingCallback, std::nullopt)) Answer(*callback, earned);
}

}  // namespace SKV::Ads::Handlers
