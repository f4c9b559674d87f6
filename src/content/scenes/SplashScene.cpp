/*
 * Builds the sign-in scene around one object that holds the splash manager and the authentication,
 * which call each other: the manager's three sign-in actions lead to the authentication, and the
 * authentication knows the manager.
 */
#include "content/scenes/SplashScene.h"

#include "content/screens/accounts/SignInForms.h"
#include "content/screens/splash/SplashScreens.h"
#include "content/sounds/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"
#include "game/accounts/Authentication.h"
#include "game/accounts/signin/SplashManager.h"
#include "game/economy/dailyreward/FirebaseDailyRewardsService.h"
#include "game/shell/helpers/FirebaseAnalyticsInitializer.h"

void BuildSplashScene() {
    Object& object = scene::NewObject("Splash");
    object.Add<FirebaseAnalyticsInitializer>();

    auto& splash = object.Add<SplashManager>();
    splash.clickAudio = object.Add<AudioSource>();
    splash.clickAudio->clip = sounds::Click();
    // Subscribes to the clicks of all buttons rather than to one, so the buttons built further
    // down need no sound of their own.
    Button::OnAnyClick().Add(splash, &SplashManager::PlayClickAudio);

    auto& authentication = object.Add<Authentication>();
    authentication.splashManager = splash;
    // The bound calls hold a plain pointer to the authentication, so it must live as long as the
    // manager does. Both are on the same object.
    splash.logIn = std::bind_front(&Authentication::LoginWithEmailAndPassword, &authentication);
    splash.signUp = std::bind_front(&Authentication::SignUpWithEmailAndPassword, &authentication);
    splash.signInAsGuest = std::bind_front(&Authentication::SignInAnonymously, &authentication);

    scene::NewObject("Daily Rewards Service").Add<FirebaseDailyRewardsService>();

    Object& canvas = ui::ScreenCanvas("Splash Canvas");
    BuildSignInForms(canvas, BuildSplashScreens(canvas, splash), authentication);
}
