/*
 * Fills the content catalogue with a builder for each scene name and with the templates for cars
 * and their effects. Scenes are handed over as functions, and those of a map are named by the map
 * followed by a mode suffix.
 */
#include "content/Content.h"

#include "content/cars/CarEffects.h"
#include "content/cars/CarTable.h"
#include "content/cars/Cars.h"
#include "content/maps/Maps.h"
#include "content/scenes/BootScene.h"
#include "content/scenes/DriveScene.h"
#include "content/scenes/GarageScene.h"
#include "content/scenes/SplashScene.h"
#include "content/scenes/TandemScene.h"
#include "content/scenes/TireChallengeScene.h"
#include "engine/scene/ContentCatalogue.h"
#include "game/common/SceneNames.h"
#include "game/online/LobbyManager.h"

void RegisterContent() {
    ContentCatalogue& catalogue = ContentCatalogue::Get();
    catalogue.AddScene(SceneNames::kBoot, BuildBootScene);
    catalogue.AddScene(SceneNames::kSplash, BuildSplashScene);
    catalogue.AddScene(SceneNames::kGarage, BuildGarageScene);

    catalogue.AddScene(SceneNames::kFreeRoam, BuildFreeRoamGateway);
    // Each map gets three names. Two modes share BuildDriveScene(), which is told the map but not
    // the mode; the third has its own builder.
    for (const std::string_view map : maps::kNames) {
        for (const char* mode : {LobbyManager::SuffixFreeRoam, LobbyManager::SuffixNajm}) {
            // The lambda copies the view, not the characters, so the text behind maps::kNames must
            // outlive the catalogue's use of it.
            catalogue.AddScene(std::string(map) + mode, [map] { BuildDriveScene(map); });
        }
        catalogue.AddScene(std::string(map) + LobbyManager::SuffixExplosiveTires,
                           [map] { BuildTireChallengeScene(map); });
    }
    catalogue.AddScene(std::string(kTandemScene), [] { BuildTandemScene(kTandemMap); });
    catalogue.AddScene(std::string(SceneNames::kRoleplay) + LobbyManager::SuffixFreeRoam, BuildRoleplayScene);
    for (int car = 0; car < cars::Count(); ++car) catalogue.AddTemplate(cars::DrivingForm(car));
    catalogue.AddTemplate(cars::EffectsResource());
}
