#include "content/Content.h"

#include "content/scenes/BootScene.h"
#include "content/scenes/GarageScene.h"
#include "content/scenes/SplashScene.h"
#include "engine/scene/ContentCatalogue.h"
#include "game/shell/SceneNames.h"

void RegisterContent() {
    ContentCatalogue& catalogue = ContentCatalogue::Get();
    catalogue.AddScene(SceneNames::kBoot, BuildBootScene);
    catalogue.AddScene(SceneNames::kSplash, BuildSplashScene);
    catalogue.AddScene(SceneNames::kGarage, BuildGarageScene);
}
