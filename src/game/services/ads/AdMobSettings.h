#pragma once

#include <string>
#include <vector>

class JsonNode;

namespace SKV::Ads {

enum class BannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class BannerSize { Banner, LargeBanner, MediumRectangle, FullBanner, Leaderboard, Adaptive };
enum class ChildDirectedTreatment { Unspecified, True, False };
enum class UnderAgeOfConsent { Unspecified, True, False };
enum class MaxAdContentRating { General, ParentalGuidance, Teen, MatureAudience };

/// The one of two values that holds on the running platform. Every build but an iOS one uses the Android values.
const std::string& GetAdUnitId(const std::string& android, const std::string& ios);

/// The designer's settings for the mediated network. The default ids ask for test ads.
struct AdMobSettings {
    std::string androidAppId = "test.android";
    std::string iosAppId = "test.ios";
    std::string androidBannerId = "test.android.banner";
    std::string androidInterstitialId = "test.android.interstitial";
    std::string androidRewardedId = "test.android.rewarded";
    std::string androidRewardedInterstitialId = "test.android.rewarded-interstitial";
    std::string androidAppOpenId = "test.android.app-open";
    std::string iosBannerId = "test.ios.banner";
    std::string iosInterstitialId = "test.ios.interstitial";
    std::string iosRewardedId = "test.ios.rewarded";
    std::string iosRewardedInterstitialId = "test.ios.rewarded-interstitial";
    std::string iosAppOpenId = "test.ios.app-open";
    bool useTestAds = true;  ///< also has the consent form shown wherever the player is
    std::vector<std::string> testDeviceIds;
    BannerPosition bannerPosition = BannerPosition::Bottom;
    BannerSize bannerSize = BannerSize::Adaptive;
    bool enableGdprConsent = true;
    bool enableIosAtt = true;
    bool requestPersonalizedAds = true;
    ChildDirectedTreatment childDirectedTreatment = ChildDirectedTreatment::Unspecified;
    UnderAgeOfConsent underAgeOfConsent = UnderAgeOfConsent::Unspecified;
    MaxAdContentRating maxAdContentRating = MaxAdContentRating::General;
    bool autoLoadAds = true;            ///< reload after a close, retry after a failed load
    float interstitialCooldown = 60.f;  ///< s
    float retryDelay = 5.f;             ///< s before the first retry; doubles with each
    int maxRetryAttempts = 3;

    /// Members are named like the fields, and all are optional.
    static AdMobSettings FromJson(const JsonNode& json);

    const std::string& AppId() const { return GetAdUnitId(androidAppId, iosAppId); }
    const std::string& BannerId() const { return GetAdUnitId(androidBannerId, iosBannerId); }
    const std::string& InterstitialId() const { return GetAdUnitId(androidInterstitialId, iosInterstitialId); }
    const std::string& RewardedId() const { return GetAdUnitId(androidRewardedId, iosRewardedId); }
    const std::string& AppOpenId() const { return GetAdUnitId(androidAppOpenId, iosAppOpenId); }
    const std::string& RewardedInterstitialId() const {
        return GetAdUnitId(androidRewardedInterstitialId, iosRewardedInterstitialId);
    }
};

}  // namespace SKV::Ads
