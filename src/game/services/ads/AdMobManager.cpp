/*
 * Starts the mediated ad network and passes show and load requests to one handler per ad format.
 * Initialize runs the consent flow if either consent switch is on, StartNetwork hands over the
 * audience and the app id, and CompleteInitialization creates the handlers, starts the preloads
 * and only then sets isInitialized. The handler pointers are null until that last stage, so public
 * methods test the flag or the pointer before using one. A rewarded or interstitial request made
 * while another is pending is answered at once without an ad.
 */
#include "game/services/ads/AdMobManager.h"

#include "engine/scene/Time.h"
#include "game/services/ads/AdLabelOverlay.h"
#include "game/services/ads/ConsentManager.h"
#include "game/services/ads/Mediation.h"
#include "game/services/ads/handlers/AppOpenAdHandler.h"
#include "game/services/ads/handlers/BannerAdHandler.h"
#include "game/services/ads/handlers/InterstitialAdHandler.h"
#include "game/services/ads/handlers/RewardedAdHandler.h"

namespace SKV::Ads {

namespace {

constexpr double kRepeatLogAfter = 30;  ///< s

// Unspecified becomes an empty optional, which keeps "not stated" apart from a plain false. One
// template serves both tag enums because they share the names True and False.
template <class Tag>
std::optional<bool> ToOptional(Tag tag) {
    if (tag != Tag::True && tag != Tag::False) return std::nullopt;
    return tag == Tag::True;
}

std::string RatingCode(MaxAdContentRating rating) {
    switch (rating) {
        case MaxAdContentRating::General: return "G";
        case MaxAdContentRating::ParentalGuidance: return "PG";
        case MaxAdContentRating::Teen: return "T";
        case MaxAdContentRating::MatureAudience: return "MA";
    }
    // Reached only by a value outside the four enumerators, which gives an empty code.
    return {};
}

ads::Audience AudienceOf(const AdMobSettings& settings) {
    // Device ids are passed on only while useTestAds is on; otherwise the list is empty even if
    // ids are configured.
    return {.testDevices = settings.useTestAds ? settings.testDeviceIds : std::vector<std::string>(),
            .childDirected = ToOptional(settings.childDirectedTreatment),
            .underAgeOfConsent = ToOptional(settings.underAgeOfConsent),
            .maxContentRating = RatingCode(settings.maxAdContentRating)};
}

}  // namespace

// Both are defined here because the header only forward-declares the handler types, and destroying
// a unique_ptr needs the complete type.
AdMobManager::AdMobManager() = default;
AdMobManager::~AdMobManager() = default;

void AdMobManager::Initialize(std::function<void()> onComplete) {
    if (isInitialized) {
        Log::Info("[AdMobManager] Already initialized");
        return Answer(onComplete);
    }
    if (isInitializing) return Log::Warning("[AdMobManager] Initialization in progress");
    if (!settings || !network) {
        Log::Error("[AdMobManager] AdMobSettings not assigned!");
        return OnInitializationFailed.Raise("Settings not assigned");
    }
    isInitializing = true;
    Log::Info("[AdMobManager] Starting initialization...");
    try {
        consentManager = GetObject().GetOrAdd<ConsentManager>();
        if (!IsAlive()) return;
        // Throws when consentService is null. The catch below then reports the failure and still
        // answers onComplete.
        consentManager->Initialize(*settings, consentService);
        // Consent is skipped only when both switches are off: with GDPR off and ATT on, the flow
        // still runs.
        if (!settings->enableGdprConsent && !settings->enableIosAtt) return StartNetwork(onComplete);
        // The consent reply may come after this object is gone, so the callback holds a Ref and
        // tests it before going on.
        consentManager->RequestConsent([self = Ref(*this), onComplete] {
            if (self) self->StartNetwork(onComplete);
        });
    } catch (const std::exception& error) {
        FailInitialization("Initialize threw before SDK init — ads disabled this session.", error);
        Answer(onComplete);
    }
}

// Screens poll this every frame, so the same reason is not logged again and again.
bool AdMobManager::IsRewardedAvailable() {
    if (!isInitialized) {
        LogUnavailable(Log::Level::Warning, "Not initialized");
    } else if (!rewardedHandler->IsLoaded()) {
        LogUnavailable(Log::Level::Info, "Ad not loaded yet");
    } else {
        lastUnavailableReason = {};
    }
    // The stored reason doubles as the result: both failing branches leave a non-empty text in it,
    // even when the log line is suppressed, and the loaded branch clears it. Clearing also means
    // that the next time an ad is missing, it is logged at once.
    return lastUnavailableReason.empty();
}

void AdMobManager::ShowRewarded(RewardCallback onFinished) {
    // CheckInitialized has to come first, since IsBusy dereferences handlers that do not exist
    // before initialization.
    if (!CheckInitialized() || IsBusy()) return Answer(onFinished, false);
    if (!rewardedHandler->IsLoaded()) {
        Log::Info("[AdMobManager] Rewarded ad not loaded, loading now...");
        // This request gets no ad, but the load it starts can serve a later one.
        LoadRewarded();
        return Answer(onFinished, false);
    }
    rewardedHandler->Show(std::move(onFinished));
    OnRewardedShown.Raise();
}

void AdMobManager::LoadRewarded() {
    if (CheckInitialized()) rewardedHandler->Load();
}

bool AdMobManager::IsRewardedLoading() const {
    return rewardedHandler && !rewardedHandler->IsLoaded();
}

bool AdMobManager::IsInterstitialAvailable() const {
    // A loaded ad counts as unavailable until the cooldown has run out; ShowInterstitial can be
    // told to pass over that wait with forcePastCooldown.
    return isInitialized && interstitialHandler->IsLoaded() && interstitialHandler->IsCooldownComplete();
}

void AdMobManager::ShowInterstitial(std::function<void()> onComplete, bool forcePastCooldown) {
    // When no ad can be shown the callback still runs, so a caller waiting to continue is not held
    // up.
    if (!CheckInitialized() || IsBusy()) return Answer(onComplete);
    interstitialHandler->Show(std::move(onComplete), forcePastCooldown);
}

void AdMobManager::LoadInterstitial() {
    if (CheckInitialized()) interstitialHandler->Load();
}

float AdMobManager::GetInterstitialCooldown() const {
    return interstitialHandler ? interstitialHandler->CooldownRemaining() : 0.f;
}

void AdMobManager::ShowBanner() {
    if (CheckInitialized()) bannerHandler->Show();
}

void AdMobManager::HideBanner() {
    // Tests the handler instead of calling CheckInitialized, so hiding before initialization does
    // nothing and logs no warning.
    if (bannerHandler) bannerHandler->Hide();
}

bool AdMobManager::IsBannerVisible() const {
    return bannerHandler && bannerHandler->IsVisible();
}

bool AdMobManager::IsAppOpenAvailable() const {
    return enableAppOpenAds && appOpenHandler && appOpenHandler->IsAdAvailable();
}

void AdMobManager::ShowAppOpenAd() {
    if (isInitialized && enableAppOpenAds) appOpenHandler->Show();
}

void AdMobManager::ShowPrivacySettings(std::function<void()> onComplete) {
    if (consentManager) consentManager->ShowPrivacyOptionsForm(std::move(onComplete));
}

bool AdMobManager::CanShowPersonalizedAds() const {
    return consentManager && consentManager->CanShowPersonalizedAds();
}

void AdMobManager::OnCreate() {
    SingeltonBase::OnCreate();
    if (!IsInstance()) return Log::Warning("[AdMobManager] Duplicate instance destroyed");
    // With autoInitialize on, settings and network must be assigned before OnCreate runs, or
    // Initialize reports that the settings are missing. A duplicate has already returned above and
    // never starts the network.
    if (autoInitialize) Initialize();
}

void AdMobManager::OnDestroy() {
    if (!rewardedHandler) return;
    rewardedHandler->Destroy();
    interstitialHandler->Destroy();
    bannerHandler->Destroy();
    appOpenHandler->Destroy();
}

void AdMobManager::OnApplicationPause(bool paused) {
    // Called with false when the game comes back to the foreground, which is the moment for an
    // app-open ad.
    if (!paused && enableAppOpenAds && appOpenHandler) appOpenHandler->Show();
}

void AdMobManager::StartNetwork(const std::function<void()>& onComplete) {
    try {
        Log::Info("[AdMobManager] Starting the network...");
        network->SetAudience(AudienceOf(*settings));
        network->Start(settings->AppId(), [self = Ref(*this), onComplete](const ads::StartReport& report) {
            if (self) self->CompleteInitialization(report, onComplete);
        });
    } catch (const std::exception& error) {
        FailInitialization("The network could not be started, and stays off until the game restarts.", error);
        Answer(onComplete);
    }
}

void AdMobManager::CompleteInitialization(const ads::StartReport& report, const std::function<void()>& onComplete) {
    try {
        // A reported error is thrown so that it takes the same path as an exception from the steps
        // below.
        if (!report.error.empty()) throw std::runtime_error(report.error);
        Log::Info("[AdMobManager] SDK initialized");
        LogAdapterStatus(report.partners);
        CreateHandlers();
        if (preloadRewarded) rewardedHandler->Load();
        if (preloadInterstitial) interstitialHandler->Load();
        if (enableAppOpenAds) appOpenHandler->Load();
        // Set only after CreateHandlers, because a true flag promises the other methods that all
        // four handlers exist. Both flags are final before the event goes out, so a listener can
        // already request an ad.
        isInitialized = true;
        isInitializing = false;
        Log::Info("[AdMobManager] Initialization complete");
        OnInitialized.Raise();
        Answer(onComplete);
    } catch (const std::exception& error) {
        // The try block also covers the OnInitialized listeners and onComplete, so an exception
        // from one of them counts as a failed start and takes isInitialized back to false.
        FailInitialization("Init callback threw — disabling ads for this session.", error);
    }
}

void AdMobManager::FailInitialization(std::string_view what, const std::exception& error) {
    Log::Error("[AdMobManager] {}\n{}", what, error.what());
    // The flags are lowered before the event is raised, so listeners see a manager that is neither
    // running nor starting.
    isInitialized = false;
    isInitializing = false;
    OnInitializationFailed.Raise(error.what());
}

void AdMobManager::CreateHandlers() {
    using namespace Handlers;
    // Dereferencing both is valid here because Initialize refuses to start without settings and a
    // network.
    const HandlerContext context{*network, *settings, *this};
    rewardedHandler = std::make_unique<RewardedAdHandler>(context);
    interstitialHandler = std::make_unique<InterstitialAdHandler>(context);
    bannerHandler = std::make_unique<BannerAdHandler>(context);
    appOpenHandler = std::make_unique<AppOpenAdHandler>(context);

    rewardedHandler->OnUserEarnedReward.Add([](const std::string& type, double amount) {
        Log::Info("[AdMobManager] Reward earned: {} x {}", type, amount);
    });
    rewardedHandler->OnMediationNetworkServed.Add(
        [](const std::string& name) { Log::Info("[AdMobManager] Rewarded ad served by: {}", name); });
    interstitialHandler->OnMediationNetworkServed.Add(
        [](const std::string& name) { Log::Info("[AdMobManager] Interstitial ad served by: {}", name); });
}

bool AdMobManager::CheckInitialized() const {
    if (!isInitialized) Log::Warning("[AdMobManager] Not initialized");
    return isInitialized;
}

// The request that came first keeps the screen, and its answer.
bool AdMobManager::IsBusy() const {
    // Needs existing handlers, so callers check CheckInitialized first. A visible ad label also
    // counts as busy, whichever code put it up.
    return rewardedHandler->HasRequest() || interstitialHandler->HasRequest() || AdLabelOverlay::IsAnyShowing();
}

void AdMobManager::LogUnavailable(Log::Level level, std::string_view reason) {
    // A repeated reason is dropped for kRepeatLogAfter seconds, while a new reason is logged at
    // once. If a reason was logged at 100 s, the same one is skipped at 129 s and logged again at
    // 130 s. The stored string_view does not own its text, so reasons must outlive the call, as
    // the string literals passed here do.
    if (reason == lastUnavailableReason && Time::Realtime() - lastUnavailableAt < kRepeatLogAfter) return;
    lastUnavailableReason = reason;
    lastUnavailableAt = Time::Realtime();
    Log::Write(level, fmt::format("[AdMobManager] Rewarded ad not available: {}", reason));
}

}  // namespace SKV::Ads
