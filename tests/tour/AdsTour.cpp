/*
 * Walks from the consent question through a rewarded ad, with pictures of the notice, the card and
 * the card once watched.
 */
#include "game/services/ads/AdRouter.h"
#include "tour/Tour.h"

using namespace SKV::Ads;

TEST_P(Tour, Ads) {
    game.givesConsent = false;
    game.Start();
    game.AwaitSight("GiveConsent");
    Shoot("consent");
    game.Tap("GiveConsent").Await("an ad", AdRouter::AdMobHasRewarded);

    AdRouter::Instance()->ShowRewarded({});
    Shoot("ad-notice", 1.6);
    game.Tap("AdLabelOverlay/ContinueButton");
    Shoot("ad-card", 2);
    Shoot("ad-card-watched", 3.5);
}
