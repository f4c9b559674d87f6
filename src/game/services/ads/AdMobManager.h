#pragma once

#include "game/common/SingeltonBase.h"
#include "game/services/ads/AdMobSettings.h"
#include "game/services/ads/IAdService.h"

namespace ads {
class ConsentService;
class Network;
struct StartReport;
}  // namespace ads

namespace SKV::Ads {

class ConsentManager;

namespace Handlers {
class AppOpenAdHandler;
class BannerAdHandler;
class InterstitialAdHandler;
class RewardedAdHandler;
}  // namespace Handlers

/// Runs the mediated network: consent first, then its start, then a handler for each format. Whatever goes wrong on
/// the way leaves the game without these ads, and never reaches a caller.
class AdMobManager : public SingeltonBase<AdMobManager>, public IAdService {
public:
    std::shared_ptr<ads::Network> network;
    std::shared_ptr<ads::ConsentService> consentService;
    std::optional<AdMobSettings> settings;
    bool autoInitialize = true;
    bool preloadRewarded = true;
    bool preloadInterstitial = true;
    bool enableAppOpenAds = false;

    Event<> OnInitialized;
    Event<const std::string&> OnInitializationFailed;
    /// Raised when a rewarded ad begins to show: the missions count it.
    static inline Event<> OnRewardedShown;

    AdMobManager();
    ~AdMobManager() override;

    /// `onComplete` is not called while another start is under way, without settings, or when the last stage fails.
    void Initialize(std::function<void()> onComplete = {});
    bool IsInitialized() const { return isInitialized; }
    bool IsInitializing() const { return isInitializing; }

    bool IsRewardedAvailable() override;

    /// Counts towards the missions for watching ads as soon as the notice goes up.
    void ShowRewarded(RewardCallback onFinished) override;
    void LoadRewarded();
    bool IsRewardedLoading() const;

    bool IsInterstitialAvailable() const;
    void ShowInterstitial(std::function<void()> onComplete, bool forcePastCooldown = false);
    void LoadInterstitial();
    float GetInterstitialCooldown() const;  ///< s

    void ShowBanner();
    void HideBanner();
    bool IsBannerVisible() const;

    bool IsAppOpenAvailable() const;
    void ShowAppOpenAd();

    void ShowPrivacySettings(std::function<void()> onComplete);
    bool CanShowPersonalizedAds() const;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void StartNetwork(const std::function<void()>& onComplete);
    void CompleteInitialization(const ads::StartReport& report, const std::function<void()>& onComplete);
    void FailInitialization(std::string_view what, const std::exception& error);
    void CreateHandlers();
    bool CheckInitialized() const;
    bool IsBusy() const;
    void LogUnavailable(Log::Level level, std::string_view reason);

    std::unique_ptr<Handlers::RewardedAdHandler> rewardedHandler;
    std::unique_ptr<Handlers::InterstitialAdHandler> interstitialHandler;
    std::unique_ptr<Handlers::BannerAdHandler> bannerHandler;
    std::unique_ptr<Handlers::AppOpenAdHandler> appOpenHandler;
    Ref<ConsentManager> consentManager;
    bool isInitialized = false;
    bool isInitializing = false;
    std::string_view lastUnavailableReason;
    double lastUnavailableAt = 0;
};

}  // namespace SKV::Ads
