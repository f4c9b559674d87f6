#pragma once

#include "engine/platform/Orientation.h"
#include "game/common/SingeltonBase.h"
#include "game/services/ads/AdMobSettings.h"

namespace ads {
class ConsentService;
}

namespace SKV::Ads {

/// Asks for the player's consent to advertising where that is required, before the mediated network starts.
/// The consent service remembers the answer; an error of it ends the flow like any other outcome.
class ConsentManager : public SingeltonBase<ConsentManager> {
public:
    enum class ConsentStatusType { Unknown, Required, NotRequired, Obtained };

    Event<ConsentStatusType> OnConsentStatusChanged;
    Event<> OnConsentFlowComplete;

    /// Throws without a service.
    void Initialize(const AdMobSettings& adSettings, std::shared_ptr<ads::ConsentService> consentService);

    /// `onComplete` is called once, unless a flow is running already.
    void RequestConsent(std::function<void()> onComplete);
    void ShowPrivacyOptionsForm(std::function<void()> onComplete);
    void ResetConsent();

    ConsentStatusType CurrentStatus() const { return outcome.status; }
    bool CanShowAds() const { return outcome.canShowAds; }
    bool CanShowPersonalizedAds() const { return outcome.canShowPersonalizedAds; }
    bool IsConsentFlowComplete() const { return isFlowComplete; }

private:
    struct Outcome {
        ConsentStatusType status = ConsentStatusType::Unknown;
        bool canShowAds = false;
        bool canShowPersonalizedAds = false;
    };

    std::function<void(const std::string&)> Then(void (ConsentManager::*step)(const std::string&));
    void OnRefreshed(const std::string& error);
    void OnFormLoaded(const std::string& error);
    Routine ShowForm();
    void OnFormDismissed(const std::string& error);
    void Evaluate();
    void Complete(Outcome result);

    AdMobSettings settings;
    std::shared_ptr<ads::ConsentService> service;
    std::function<void()> pendingCallback;
    Outcome outcome;
    bool isFlowComplete = false;
    bool isRequestingConsent = false;
    platform::Orientation originalOrientation{};
};

}  // namespace SKV::Ads
