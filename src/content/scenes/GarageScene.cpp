/*
 * Assembles the main menu's scene. A GarageLayout bundles the hub, the modes, the lobby and the
 * showroom, and is passed to each screen's builder, so the screens share the same managers. The
 * flags, the shadows, the player's garage, the sound and the leaderboards are set up before the
 * first screen.
 */
#include "content/scenes/GarageScene.h"

#include "content/cars/CarTable.h"
#include "content/cars/Cars.h"
#include "content/screens/garage/Announcements.h"
#include "content/screens/garage/ChallengesPanel.h"
#include "content/screens/garage/ChatWindow.h"
#include "content/screens/garage/CustomizationScreens.h"
#include "content/screens/garage/FriendsPage.h"
#include "content/screens/garage/GarageLayout.h"
#include "content/screens/garage/LeaderboardPage.h"
#include "content/screens/garage/LevelScreens.h"
#include "content/screens/garage/MainMenu.h"
#include "content/screens/garage/ModePanels.h"
#include "content/screens/garage/ProfilePage.h"
#include "content/screens/garage/RentPopup.h"
#include "content/screens/garage/RewardsWindow.h"
#include "content/screens/garage/ShowroomScreen.h"
#include "content/screens/garage/StoreScreen.h"
#include "content/screens/garage/UpgradeScreens.h"
#include "content/screens/online/OnlineScreens.h"
#include "content/screens/settings/SettingsScreen.h"
#include "content/sounds/Sounds.h"
#include "engine/platform/Assets.h"
#include "engine/render/Sky.h"
#include "engine/render/Texture.h"
#include "game/audio/SceneMusic.h"
#include "game/garage/catalogue/PlayerGarage.h"
#include "game/online/LobbyManager.h"
#include "game/online/ModeManager.h"
#include "game/playerdata/SavedData.h"
#include "game/shell/hub/GarageManager.h"
#include "game/shell/settings/ShadowsManager.h"
#include "game/social/countries/CountryDataHandler.h"
#include "game/social/leaderboard/LeaderboardHandler.h"
#include "game/social/leaderboard/LeaderboardIntegration.h"
#include "game/social/leaderboard/NakamaLeaderboardService.h"

namespace {

// Gives one sprite for each flag name, in the order of the names, and each sprite carries its
// name.
std::vector<Sprite> Flags() {
    std::vector<Sprite> flags;
    for (const std::string& name : CountryDataHandler::FlagNames(CountriesData())) {
        // The loader may run long after this loop, so it holds its own copy of the name rather
        // than a reference to the list's.
        const auto load = [name] {
            // A flag that cannot be loaded becomes a single-pixel image, so the list keeps its
            // length: three names with one file absent still give three sprites.
            return Image::LoadPng(platform::AssetPath("flags") / (name + ".png")).value_or(Image(1, 1));
        };
        flags.emplace_back(Texture::Lazy(load, {.mipmaps = true}), name);
    }
    return flags;
}

void BuildStage(const Showroom& showroom) {
    // The search finds only what is in the scene by now, so the sky has to be built before this
    // runs.
    scene::NewObject("Shadows").Add<ShadowsManager>().sceneLights = {scene::Find<Sky>()};
    scene::NewObject("Player Garage").Add<PlayerGarage>().database = cars::Catalogue();
    // The showroom's controller puts the equipped car on the stand as the main menu opens.
    static_cast<void>(showroom);
}

/// Here rather than in the first scene, because the sound manager reads the signed-in player's volumes.
void BuildSound() {
    // Music and effects get a source each on the manager's object, so that they do not share a
    // clip.
    auto& sound = scene::NewManager<SoundManager>();
    sound.musicSource = sound.GetObject().Add<AudioSource>();
    sound.sfxSource = sound.GetObject().Add<AudioSource>();
    scene::NewObject("Music").Add<SceneMusic>().clip = sounds::GarageMusic();
}

/// Kept across scenes, so that every drive's results and tyre pops reach the boards. A later visit's copy goes.
void BuildLeaderboardManagers() {
    // All three sit on one object, so whatever keeps or removes that object does so for all of
    // them at once.
    Object& managers = scene::NewObject("Leaderboards");
    managers.Add<LeaderboardIntegration>();
    managers.Add<SkarvelMirvo::Leaderboard::NakamaLeaderboardService>();
    managers.Add<LeaderboardHandler>();
}

}  // namespace

void BuildGarageScene() {
    // The members are initialised in this order, so the three managers exist before the showroom
    // is built. The layout is a local: a screen may hold on to the managers, but not to the layout
    // itself.
    GarageLayout garage{.hub = scene::NewObject("Garage").Add<GarageManager>(),
                        .modes = scene::NewObject("Modes").Add<ModeManager>(),
                        .lobby = scene::NewObject("Lobby").Add<LobbyManager>(),
                        .showroom = Showroom::Build()};
    // Set before the screens are built, so that a builder that reads the hub's flags finds the
    // full list. The images themselves are loaded lazily.
    garage.hub.allFlagsSprites = Flags();
    BuildStage(garage.showroom);
    BuildSound();
    BuildLeaderboardManagers();

    BuildMainMenu(garage);
    BuildProfilePage(garage);
    BuildRewardsWindow(garage);
    BuildFriendsPage(garage);
    BuildLeaderboardPage(garage);
    BuildChat(garage);
    BuildShowroomScreen(garage);
    BuildModePanels(garage);
    BuildOnlineScreens(garage);
    BuildSettingsScreen(garage);
    BuildChallengesPanel(garage);
    BuildAnnouncements(garage);
    BuildUpgradeScreens(garage);
    BuildCustomizationScreens(garage);
    BuildStore(garage);
    BuildLevels(garage);
    BuildRentPopup(garage);
}
