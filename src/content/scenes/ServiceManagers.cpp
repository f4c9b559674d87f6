/*
 * Creates the managers of the outside services and fills in their settings from data files. The ad
 * managers work over the networks and the consent service of LocalProviders, and a router chooses
 * between them.
 */
#include "content/scenes/ServiceManagers.h"

#include "engine/platform/Assets.h"
#include "game/services/DeeplinkManager.h"
#include "game/services/ads/AdMobManager.h"
#include "game/services/ads/AdRouter.h"
#include "game/services/ads/LevelPlayManager.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/notifications/NotificationSetupHelper.h"
#include "net/LocalProviders.h"
#include "net/ads/LocalConsent.h"
#include "net/ads/LocalNetwork.h"

using namespace SKV::Ads;
using namespace SKV::Notifications;

void BuildAdManagers() {
    const JsonNode table = platform::LoadData("services/ads.json");
    const LocalProviders& providers = LocalProviders::Get();

    // Each manager exists before its fields are assigned, so it cannot rely on its settings or its
    // network while it is being constructed.
    auto& mediated = scene::NewManager<AdMobManager>();
    mediated.settings = AdMobSettings::FromJson(table["mediated"]);
    mediated.network = providers.mediatedAds;
    mediated.consentService = providers.consent;

    auto& second = scene::NewManager<LevelPlayManager>();
    second.network = providers.secondAds;
    table["second"]["androidAppKey"].ReadInto(second.androidAppKey);
    table["second"]["androidRewardedAdUnitId"].ReadInto(second.androidRewardedAdUnitId);
    table["second"]["androidInterstitialAdUnitId"].ReadInto(second.androidInterstitialAdUnitId);

    // Only the mediated network puts up the notice and counts towards missions.
    auto& router = scene::NewManager<AdRouter>();
    // Rewarded and interstitial ads have separate settings, so one kind can be moved to the other
    // network without the other.
    router.primaryRewarded = AdRouter::Provider::AdMob;
    router.primaryInterstitial = AdRouter::Provider::AdMob;
}

void BuildServiceManagers() {
    BuildAdManagers();
    scene::NewManager<AnalyticsManager>();
    scene::NewManager<DeeplinkManager>();
    scene::NewManager<NotificationSetupHelper>().config =
        NotificationConfig::FromJson(platform::LoadData("services/notifications.json"));
}
