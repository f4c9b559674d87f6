#include "content/scenes/GarageScene.h"

#include "content/screens/garage/Announcements.h"
#include "content/screens/garage/ChallengesPanel.h"
#include "content/screens/garage/GarageLayout.h"
#include "content/screens/garage/MainMenu.h"
#include "content/screens/garage/ModePanels.h"
#include "content/screens/settings/SettingsScreen.h"
#include "content/sounds/Sounds.h"
#include "engine/audio/AudioListener.h"
#include "engine/platform/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Sky.h"
#include "engine/render/Texture.h"
#include "game/online/LobbyManager.h"
#include "game/shell/audio/SceneMusic.h"
#include "game/shell/hub/GarageManager.h"
#include "game/shell/hub/ModeManager.h"
#include "game/shell/settings/ShadowsManager.h"
#include "game/social/countries/CountryDataHandler.h"

namespace {

std::vector<Sprite> Flags() {
    std::vector<Sprite> flags;
    for (const std::string& name : CountryDataHandler::FlagNames(CountriesData())) {
        const auto load = [name] {
            return Image::LoadPng(platform::AssetPath("flags") / (name + ".png")).value_or(Image(1, 1));
        };
        flags.emplace_back(Texture::Lazy(load, {.mipmaps = true}), name);
    }
    return flags;
}

void BuildStage() {
    Object& camera = scene::NewObject("Main Camera");
    camera.Add<Camera>();
    camera.Add<AudioListener>();
    Object& light = scene::NewObject("Light");
    light.Add<ShadowsManager>().sceneLights = {light.Add<Sky>(Lighting::Studio())};
}

/// Here rather than in the first scene, because the sound manager reads the signed-in player's volumes.
void BuildSound() {
    auto& sound = scene::NewManager<SoundManager>();
    sound.musicSource = sound.GetObject().Add<AudioSource>();
    sound.sfxSource = sound.GetObject().Add<AudioSource>();
    scene::NewObject("Music").Add<SceneMusic>().clip = sounds::GarageMusic();
}

}  // namespace

void BuildGarageScene() {
    BuildStage();
    BuildSound();

    GarageLayout garage{.hub = scene::NewObject("Garage").Add<GarageManager>(),
                        .modes = scene::NewObject("Modes").Add<ModeManager>(),
                        .lobby = scene::NewObject("Lobby").Add<LobbyManager>()};
    garage.hub.allFlagsSprites = Flags();

    BuildMainMenu(garage);
    BuildModePanels(garage);
    BuildSettingsScreen(garage);
    BuildChallengesPanel(garage);
    BuildAnnouncements(garage);
}
