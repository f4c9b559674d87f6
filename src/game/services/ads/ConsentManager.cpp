/*
 * Runs the consent flow as a chain of asynchronous steps and stores its outcome. RequestConsent
 * refreshes the status, OnRefreshed loads a form if there is one, OnFormLoaded shows it if consent
 * is still required, and OnFormDismissed leads to Evaluate. Every path that ends the flow goes
 * through Complete, which raises the events and answers the pending callback. Initialize must come
 * before RequestConsent, since the steps use the service without testing it.
 */
#include "game/services/ads/ConsentManager.h"

#include "engine/core/Format.h"
#include "game/services/ads/IAdService.h"
#include "net/ads/ConsentService.h"

namespace SKV::Ads {

namespace {

using ServiceStatus = ads::ConsentService::Status;

std::string_view NameOf(ConsentManager::ConsentStatusType status) {
    constexpr std::array kNames{"Unknown", "Required", "NotRequired", "Obtained"};
    // Indexed by the numeric value of the status, so the names must stay in the order of the
    // enumerators.
    return kNames[static_cast<size_t>(status)];
}

ConsentManager::ConsentStatusType Translate(ServiceStatus status) {
    using enum ConsentManager::ConsentStatusType;
    switch (status) {
        case ServiceStatus::NotRequired: return NotRequired;
        case ServiceStatus::Required: return Required;
        case ServiceStatus::Obtained: return Obtained;
        default: return Unknown;
    }
}

}  // namespace

void ConsentManager::Initialize(const AdMobSettings& adSettings, std::shared_ptr<ads::ConsentService> consentService) {
    if (!consentService) throw std::invalid_argument("There is no consent service.");
    settings = adSettings;
    service = std::move(consentService);
    Log::Info("[ConsentManager] Initialized");
}

void ConsentManager::RequestConsent(std::function<void()> onComplete) {
    // Only one callback can be pending, so a second request is refused and its callback is not
    // called.
    if (isRequestingConsent) return Log::Warning("[ConsentManager] Consent request already in progress");
    isRequestingConsent = true;
    pendingCallback = std::move(onComplete);
    Log::Info("[ConsentManager] Starting consent flow...");
    Log::Info("[ConsentManager] Asking whether consent is required...");
    // Only an explicit True marks the player as under age; Unspecified and False are both sent as
    // false.
    service->Refresh({.underAgeOfConsent = settings.underAgeOfConsent == UnderAgeOfConsent::True,
                      .assumeRegulatedRegion = settings.useTestAds},
                     Then(&ConsentManager::OnRefreshed));
}

void ConsentManager::ShowPrivacyOptionsForm(std::function<void()> onComplete) {
    if (!service) return Answer(onComplete);
    service->ShowFormIfRequired([onComplete](const std::string& error) {
        if (!error.empty()) Log::Error("[ConsentManager] Privacy Options Error: {}", error);
        // An error is only logged, and the caller goes on either way.
        Answer(onComplete);
    });
}

void ConsentManager::ResetConsent() {
    if (service) service->Forget();
    outcome = {};
    isFlowComplete = false;
    Log::Info("[ConsentManager] Consent reset");
}

// Wraps a member function as a service callback. If this component is gone when the reply arrives,
// the step is skipped and the flow ends there.
std::function<void(const std::string&)> ConsentManager::Then(void (ConsentManager::*step)(const std::string&)) {
    return [self = Ref(*this), step](const std::string& error) {
        if (self) (*self.*step)(error);
    };
}

void ConsentManager::OnRefreshed(const std::string& error) {
    if (!error.empty()) {
        Log::Error("[ConsentManager] Consent information could not be updated: {}", error);
        // A failed refresh does not block ads: the flow ends with canShowAds set and the other
        // fields at their defaults.
        return Complete({.canShowAds = true});
    }
    Log::Info("[ConsentManager] Consent status: {}", NameOf(Translate(service->CurrentStatus())));
    // Without a form the current status decides, so a status that is still Required ends with ads
    // not allowed.
    if (!service->HasForm()) return Evaluate();
    Log::Info("[ConsentManager] Loading consent form...");
    service->LoadForm(Then(&ConsentManager::OnFormLoaded));
}

void ConsentManager::OnFormLoaded(const std::string& error) {
    if (!error.empty()) {
        Log::Error("[ConsentManager] Form Load Error: {}", error);
        return Complete({.canShowAds = true});
    }
    // The form is shown only while consent is outstanding; a player whose status is already
    // Obtained goes straight to the evaluation.
    if (service->CurrentStatus() != ServiceStatus::Required) return Evaluate();
    Start(ShowForm());
}

Routine ConsentManager::ShowForm() {
    Log::Info("[ConsentManager] Showing consent form...");
    // Saved before the change, because OnFormDismissed needs it to turn the screen back.
    originalOrientation = platform::ScreenOrientation();
    platform::SetScreenOrientation(platform::Orientation::LandscapeLeft);
    Log::Info("[ConsentManager] Forced landscape orientation. Original: {}", platform::NameOf(originalOrientation));
    // The orientation change gets one frame before the form opens.
    co_await NextFrame();
    service->ShowForm(Then(&ConsentManager::OnFormDismissed));
}

void ConsentManager::OnFormDismissed(const std::string& error) {
    // Restored before the error is looked at, so a form that failed to show also gives the screen
    // back.
    platform::SetScreenOrientation(originalOrientation);
    Log::Info("[ConsentManager] Restored orientation to: {}", platform::NameOf(originalOrientation));
    if (!error.empty()) Log::Error("[ConsentManager] Form Show Error: {}", error);
    Evaluate();
}

void ConsentManager::Evaluate() {
    using enum ConsentStatusType;
    const ConsentStatusType status = Translate(service->CurrentStatus());
    // Only Required blocks ads. Unknown gives canShowAds true but personalized false, while
    // Obtained is personalized only if the service also allows ad requests.
    const bool canShowAds = status != Required;
    const bool personalized = status == NotRequired || (status == Obtained && service->AllowsAdRequests());
    Log::Info("[ConsentManager] Consent Result - CanShowAds: {}, Personalized: {}", Format::Bool(canShowAds),
              Format::Bool(personalized));
    Complete({status, canShowAds, personalized});
}

void ConsentManager::Complete(Outcome result) {
    outcome = result;
    // The state is settled before the events, so listeners read the new outcome and a finished
    // flow.
    isRequestingConsent = false;
    isFlowComplete = true;
    Log::Info("[ConsentManager] Consent flow complete. Status: {}", NameOf(outcome.status));
    OnConsentStatusChanged.Raise(outcome.status);
    OnConsentFlowComplete.Raise();
    // The exchange empties pendingCallback before the callback runs, so a callback that starts a
    // new request can store its own without losing it.
    Answer(std::exchange(pendingCallback, {}));
}

}  // namespace SKV::Ads
