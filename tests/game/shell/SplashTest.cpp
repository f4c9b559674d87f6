/*
 * Walks through the splash screen as a player would: language, terms, policy tick, sign-in and the
 * move to the garage. The fixture replaces the sign-in functions with ones that answer at once,
 * and registers a garage scene that only counts its loads. Tests tap what is on screen, or call
 * the controller directly where the screen would not allow the step. The last test plays the real
 * game and checks how often it draws.
 */
#include "content/screens/splash/SplashScreens.h"
#include "engine/Application.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "engine/scene/ContentCatalogue.h"
#include "engine/scene/SceneLoad.h"
#include "engine/text/Language.h"
#include "engine/ui/Ui.h"
#include "game/accounts/signin/SplashManager.h"
#include "game/common/loading/SlowDrawing.h"
#include "game/shell/splash/TermsAndPrivacyManager.h"
#include "support/EngineTest.h"
#include "support/GameDriver.h"

namespace {

/// The splash screen, with a sign-in controller that answers as the test wants.
class Splash : public EngineTest {
protected:
    Splash() { Open(); }

    void Open() {
        ContentCatalogue::Get().AddScene("Garage", [this] { ++garageLoads; });
        const BuildScope scope;
        splash = scene::NewObject("Splash").Add<SplashManager>();
        // The flag is read at each call, so a test can change the outcome after the screen is
        // built. The answer comes before logIn returns.
        splash->logIn = [this](auto done) { done(signInSucceeds); };
        splash->signInAsGuest = splash->logIn;
        BuildSplashScreens(ui::ScreenCanvas("Canvas"), *splash);
    }

    // Expects the language panel to come up by itself. The terms are handled only if shown, as
    // they are skipped once accepted.
    void ReachAccountPanel() {
        splash->LoginAgain();
        AwaitSight("English").Tap("English");
        if (Sees("Terms Panel")) Tap("terms.agree_terms").Tap("terms.agree_privacy").Tap("terms.accept");
    }

    Ref<SplashManager> splash;
    bool signInSucceeds = true;
    int garageLoads = 0;
};

TEST_F(Splash, TheGarageLoadsOnceAndOnlyAfterTheBootstrap) {
    // Neither this call nor the timeout check may load the garage, even with six seconds to do so.
    splash->CompleteAuthenticationBootstrapLocked();
    splash->CheckTimeOut();
    RunFor(6);
    EXPECT_EQ(garageLoads, 0);
    EXPECT_TRUE(Sees("Logo") && !Sees("Loading Indicator"));

    splash->CompleteAuthenticationBootstrapAndLoadNextScene();
    // The repeated call must not start a second load.
    splash->CompleteAuthenticationBootstrapAndLoadNextScene();
    RunFor(1);
    EXPECT_EQ(garageLoads, 1);
}

TEST_F(Splash, TheTermsAreAskedForOnceButTheTickEveryTime) {
    std::vector<std::string> opened;
    platform::RedirectUrls([&](const std::string& url) { opened.push_back(url); });
    splash->LoginAgain();
    // The logo stays for five seconds: the languages are not there at 4.9 s and have to appear
    // within the next 0.2 s.
    RunFor(4.9);
    EXPECT_FALSE(Sees("العربية"));
    AwaitSight("العربية", 0.2).Tap("العربية").Tap("terms.agree_terms").Tap("terms.read");
    EXPECT_EQ(Preferences::GetString("lang"), "ar");
    EXPECT_THAT(opened, testing::ElementsAre(Settings::Current().termsUrl));

    // Only one of the two boxes is ticked, so the button cannot be tapped. The handler is then
    // called directly to show that it checks the boxes itself.
    EXPECT_ANY_THROW(Tap("terms.accept"));
    TermsAndPrivacyManager::Instance()->OnAcceptButtonClicked();
    EXPECT_FALSE(Preferences::Has("TermsOfUseAccepted"));
    Tap("terms.agree_privacy").Tap("terms.accept").Tap("Policy Tick");

    // Preferences outlast the restart but the screen does not, so it is built anew. The accepted
    // terms are remembered; the policy tick is not.
    Restart();
    Open();
    splash->LoginAgain();
    AwaitSight("English").Tap("English");
    EXPECT_FALSE(Sees("Terms Panel"));
    EXPECT_ANY_THROW(Tap("Play as guest"));
    EXPECT_TRUE(Tap("Policy Tick").Tap("Play as guest").Sees("Guest Panel"));
}

TEST_F(Splash, AFailedGuestSignInAsksForAConnectionAndCanBeTriedAgain) {
    ReachAccountPanel();
    signInSucceeds = false;
    Tap("Policy Tick").Tap("Play as guest").Tap("Continue");
    EXPECT_EQ(TextOf("privacyy text"), splash->ConnectionRequiredEn);

    signInSucceeds = true;
    // The tick from the first attempt still holds, so the guest button can be tapped again without
    // another one.
    Tap("OK").Tap("Play as guest").Tap("Continue").RunFor(1);
    EXPECT_EQ(garageLoads, 1);
}

TEST_F(Splash, ALoginWithoutTheTickWarnsInsteadOfLoading) {
    ReachAccountPanel();
    splash->OnTryToLogin();
    RunFor(1);
    EXPECT_EQ(garageLoads, 0);
    EXPECT_TRUE(Sees("splash.policy_warning"));
    // Confirming the warning also sets the policy tick and leaves the login button usable.
    Tap("OK");
    EXPECT_TRUE(splash->policycheck && splash->loginButton->interactable);
}

TEST(SplashDrawing, TheBootAndTheLogoAreDrawnSlowlyAndThePanelsAndTheGarageAtTheFullRate) {
    GameDriver game;
    game.Start();
    game.RunFor(1);
    EXPECT_EQ(Application::DrawRate(), SlowDrawing::kRate);
    game.AwaitScene(SceneNames::kSplash);
    game.RunFor(1);
    EXPECT_EQ(Application::DrawRate(), SlowDrawing::kRate) << "the logo, after the boot has let go";
    game.AwaitSight("Language Panel");
    // A draw rate of 0 means no limit, that is, the full rate.
    EXPECT_EQ(Application::DrawRate(), 0);
    game.SignInAsGuest();
    game.AwaitQuietGarage();
    EXPECT_EQ(Application::DrawRate(), 0);
}

}  // namespace
