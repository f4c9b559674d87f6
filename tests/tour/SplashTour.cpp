/*
 * Follows sign-in from the splash through language, terms and account to the guest screen, then
 * opens the policy warning, wait and alert popups by direct calls.
 */
#include "engine/scene/Scene.h"
#include "game/accounts/signin/SplashManager.h"
#include "game/common/popups/AlertManager.h"
#include "tour/Tour.h"

TEST_P(Tour, Splash) {
    game.Start();
    game.AwaitScene("Splash");
    Shoot("splash");

    const Ref<SplashManager> splash = scene::Find<SplashManager>();
    splash->LoginAgain();
    game.AwaitSight("Language Panel");
    Shoot("language");
    // The language button is found by the test's own parameter, "en" or "ar".
    game.Tap(GetParam()).Tap("terms.agree_terms");
    Shoot("terms");
    game.Tap("terms.agree_privacy").Tap("terms.accept").Tap("Policy Tick");
    Shoot("account");
    game.Tap("splash.guest");
    Shoot("guest");

    splash->PolicyWarningPanel->SetActive(true);
    Shoot("policy-warning");
    game.Tap("common.ok");
    AlertManager::Instance()->AlertWaitPopup(Tr("loading.title"));
    Shoot("wait");
    AlertManager::Instance()->HideWaitPopup();
    AlertManager::Instance()->Alert(Tr("splash.guest_note"));
    Shoot("alert");
}
