/*
 * Shows an interstitial behind a notice, at most once per cooldown unless forced, and tells the
 * caller when it is over. A request that cannot be served is answered at once; an accepted one
 * waits in pendingCallback until the ad closes or fails.
 */
#include "game/services/ads/handlers/InterstitialAdHandler.h"

#include "engine/scene/Time.h"
#include "game/services/ads/AdLabelOverlay.h"
#include "game/services/ads/IAdService.h"

namespace SKV::Ads::Handlers {

// Starting one cooldown in the past keeps the first ad from being held back.
InterstitialAdHandler::InterstitialAdHandler(const HandlerContext& context)
    : BaseAdHandler(context, ads::Format::Interstitial, context.settings.InterstitialId()),
      lastShowTime(-context.settings.interstitialCooldown) {}

void InterstitialAdHandler::Show(std::function<void()> onComplete, bool forcePastCooldown) {
    if (!IsLoaded()) {
        Log::Warning("[InterstitialAdHandler] Ad not loaded");
        return Answer(onComplete);
    }
    if (!IsCooldownComplete() && !forcePastCooldown) {
        Log::Info("[InterstitialAdHandler] Cooldown active. {:.1f}s remaining", CooldownRemaining());
        return Answer(onComplete);
    }
    const auto showAd = [self = Ref(*this)] {
        if (self) self->ShowAd();
    };
    // The pending request is checked first, so a second one never puts up another notice. The
    // notice must call showAd only after Show() has stored the callback, or the end of the ad
    // would find no request.
    if (HasRequest() || !AdLabelOverlay::GetOrCreate().ShowForInterstitial(showAd)) return Answer(onComplete);
    pendingCallback = std::move(onComplete);
    lastShowTime = Time::Realtime();
}

bool InterstitialAdHandler::IsCooldownComplete() const {
    return Time::RealtimeReached(lastShowTime + context.settings.interstitialCooldown);
}

float InterstitialAdHandler::CooldownRemaining() const {
    // With a cooldown of 60 s and a show at 100 s, 130 s gives 30 and 170 s gives 0.
    return static_cast<float>(std::max(0.0, context.settings.interstitialCooldown - (Time::Realtime() - lastShowTime)));
}

void InterstitialAdHandler::InvokeAdClosed() {
    BaseAdHandler::InvokeAdClosed();
    Complete();
}

void InterstitialAdHandler::InvokeAdFailedToShow(const std::string& error) {
    BaseAdHandler::InvokeAdFailedToShow(error);
    Complete();
}

void InterstitialAdHandler::Complete() {
    const auto callback = std::exchange(pendingCallback, std::nullopt);
    if (callback && *callback) MainThread::PostAfter(0, *callback);
}

}  // namespace SKV::Ads::Handlers
