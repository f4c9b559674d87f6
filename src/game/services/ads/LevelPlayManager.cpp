/*
 * Starts the ad network, then turns the events of each slot's ad into a single yes-or-no answer
 * per request. A successful start creates, subscribes and loads an ad for each slot that has a
 * unit id; a failed load is tried again after a delay. Show() parks the caller's callback in the
 * slot, and whichever of reward, close or failure comes first takes it.
 */
#include "game/services/ads/LevelPlayManager.h"

#include "engine/core/Text.h"

namespace SKV::Ads {

// Empties the slot before the call, so a later event finds nothing to answer and a request made
// inside the callback is not wiped.
void LevelPlayManager::Slot::Answer(bool result) {
    if (const Callback callback = std::exchange(pendingCallback, {}))
        Log::Guard("LevelPlay", [&] { callback(result); });
}

void LevelPlayManager::OnStart() {
    if (AppKey().empty() || !network) {
        return Log::Error("[LevelPlay] App key empty for current platform. Set it in the inspector.");
    }
    try {
        Log::Info("[LevelPlay] Init…");
        network->Start(AppKey(), [self = Ref(*this)](const ads::StartReport& report) {
            if (self) self->OnStarted(report);
        });
    } catch (const std::exception& error) {
        Log::Error("[LevelPlay] Init threw — disabling LevelPlay for this session.\n{}", error.what());
    }
}

void LevelPlayManager::OnDestroy() {
    rewarded.ad.reset();
    interstitial.ad.reset();
}

void LevelPlayManager::OnStarted(const ads::StartReport& report) {
    initialized = report.error.empty();
    if (!initialized) return Log::Error("[LevelPlay] Init failed: {}", report.error);
    Log::Info("[LevelPlay] Init success.");
    CreateAndLoad(rewarded);
    CreateAndLoad(interstitial);
}

void LevelPlayManager::CreateAndLoad(Slot& slot) {
    const std::string& unitId = &slot == &rewarded ? RewardedAdUnitId() : InterstitialAdUnitId();
    const std::string kind = Text::ToLower(slot.name);
    if (unitId.empty()) return Log::Warning("[LevelPlay] {} ad unit id empty — skipping {} init.", slot.name, kind);
    try {
        slot.ad = network->NewAd(slot.format, unitId);
        Subscribe(slot);
        slot.ad->Load();
    } catch (const std::exception& error) {
        Log::Error("[LevelPlay] CreateAndLoad{} threw — {} inventory unavailable.\n{}", slot.name, kind, error.what());
        // Without an ad the slot counts as not ready, so requests for it are answered false.
        slot.ad.reset();
    }
}

void LevelPlayManager::Subscribe(Slot& slot) {
    ads::Ad& ad = *slot.ad;
    ad.onLoaded = [&slot] { Log::Info("[LevelPlay] {} loaded.", slot.name); };
    ad.onLoadFailed = [this, &slot](const std::string& error) {
        Log::Warning("[LevelPlay] {} load failed: {}. Retrying in {}s.", slot.name, error, retryDelay);
        CallAfter(retryDelay, [this, &slot] { Reload(slot); });
    };
    ad.onRewarded = [&slot](const std::string&, double) { slot.Answer(true); };
    // A closed interstitial counts as shown. The rewarded slot passes false, which reaches the
    // caller only if no reward took the callback first.
    ad.onClosed = [this, &slot] { FinishShow(slot, &slot == &interstitial); };
    ad.onShowFailed = [this, &slot](const std::string& error) {
        Log::Warning("[LevelPlay] {} display failed: {}", slot.name, error);
        FinishShow(slot, false);
    };
}

void LevelPlayManager::FinishShow(Slot& slot, bool result) {
    slot.Answer(result);
    if (autoLoadAfterShow && slot.ad) slot.ad->Load();
}

void LevelPlayManager::Reload(Slot& slot) {
    if (!slot.ad) return CreateAndLoad(slot);
    slot.ad->Load();
}

void LevelPlayManager::Show(Slot& slot, Callback onFinished) {
    if (!IsReady(slot)) {
        if (onFinished) onFinished(false);
        return;
    }
    // A request still waiting is answered false before its callback is overwritten.
    slot.Answer(false);
    // Stored before the ad is shown, so that an event raised inside Show() would find it.
    slot.pendingCallback = std::move(onFinished);
    try {
        slot.ad->Show();
    } catch (const std::exception& error) {
        Log::Error("[LevelPlay] Show{} native call threw — failing gracefully.\n{}", slot.name, error.what());
        slot.Answer(false);
    }
}

}  // namespace SKV::Ads
