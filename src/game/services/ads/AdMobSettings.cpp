/*
 * Builds the ad settings from a JSON node and picks between the Android and iOS value of an id.
 * FromJson starts from the defaults declared in the struct and overwrites them field by field,
 * with ReadIds taking the ids and ReadEnum the named choices. The accessors in the header, such as
 * AppId and BannerId, all go through GetAdUnitId, so the platform is decided in one place.
 */
#include "game/services/ads/AdMobSettings.h"

#include "engine/core/JsonNode.h"

namespace SKV::Ads {

namespace {

// A compile-time choice: while it is false, the iOS ids are read from JSON but GetAdUnitId does
// not return them.
constexpr bool kIsIosBuild = false;

template <class Enum>
void ReadEnum(const JsonNode& json, Enum& field, std::initializer_list<std::string_view> names) {
    // A missing member leaves the field at its default. The names are listed in the order in which
    // the enumerators are declared, so adding or moving an enumerator means changing the matching
    // list in FromJson too.
    if (json) field = json.Enum<Enum>(names);
}

void ReadIds(const JsonNode& json, AdMobSettings& settings) {
    json["androidAppId"].ReadInto(settings.androidAppId);
    json["iosAppId"].ReadInto(settings.iosAppId);
    json["androidBannerId"].ReadInto(settings.androidBannerId);
    json["androidInterstitialId"].ReadInto(settings.androidInterstitialId);
    json["androidRewardedId"].ReadInto(settings.androidRewardedId);
    json["androidRewardedInterstitialId"].ReadInto(settings.androidRewardedInterstitialId);
    json["androidAppOpenId"].ReadInto(settings.androidAppOpenId);
    json["iosBannerId"].ReadInto(settings.iosBannerId);
    json["iosInterstitialId"].ReadInto(settings.iosInterstitialId);
    json["iosRewardedId"].ReadInto(settings.iosRewardedId);
    json["iosRewardedInterstitialId"].ReadInto(settings.iosRewardedInterstitialId);
    json["iosAppOpenId"].ReadInto(settings.iosAppOpenId);
}

}  // namespace

// Returns a reference to one of its arguments, not a copy, so the strings passed in must outlive
// the result. The accessors pass members, which ties their result to the life of the settings
// object.
const std::string& GetAdUnitId(const std::string& android, const std::string& ios) {
    return kIsIosBuild ? ios : android;
}

AdMobSettings AdMobSettings::FromJson(const JsonNode& json) {
    AdMobSettings settings;
    ReadIds(json, settings);
    json["useTestAds"].ReadInto(settings.useTestAds);
    json["testDeviceIds"].ReadInto(settings.testDeviceIds);
    json["enableGdprConsent"].ReadInto(settings.enableGdprConsent);
    json["enableIosAtt"].ReadInto(settings.enableIosAtt);
    json["requestPersonalizedAds"].ReadInto(settings.requestPersonalizedAds);
    json["autoLoadAds"].ReadInto(settings.autoLoadAds);
    json["interstitialCooldown"].ReadInto(settings.interstitialCooldown);
    json["retryDelay"].ReadInto(settings.retryDelay);
    json["maxRetryAttempts"].ReadInto(settings.maxRetryAttempts);
    ReadEnum(json["bannerPosition"], settings.bannerPosition,
             {"Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"});
    ReadEnum(json["bannerSize"], settings.bannerSize,
             {"Banner", "LargeBanner", "MediumRectangle", "FullBanner", "Leaderboard", "Adaptive"});
    ReadEnum(json["childDirectedTreatment"], settings.childDirectedTreatment, {"Unspecified", "True", "False"});
    ReadEnum(json["underAgeOfConsent"], settings.underAgeOfConsent, {"Unspecified", "True", "False"});
    ReadEnum(json["maxAdContentRating"], settings.maxAdContentRating,
             {"General", "ParentalGuidance", "Teen", "MatureAudience"});
    return settings;
}

}  // namespace SKV::Ads
