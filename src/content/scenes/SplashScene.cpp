#include "content/scenes/SplashScene.h"

#include "content/screens/splash/SplashScreens.h"
#include "content/sounds/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"
#include "game/shell/helpers/FirebaseAnalyticsInitializer.h"
#include "game/shell/splash/SplashManager.h"

void BuildSplashScene() {
    Object& object = scene::NewObject("Splash");
    object.Add<FirebaseAnalyticsInitializer>();

    auto& splash = object.Add<SplashManager>();
    splash.clickAudio = object.Add<AudioSource>();
    splash.clickAudio->clip = sounds::Click();
    Button::OnAnyClick().Add(splash, &SplashManager::PlayClickAudio);
    BuildSplashScreens(ui::ScreenCanvas("Splash Canvas"), splash);
}
