/*
 * Creates the long-lived managers of the game and fills in what they need: clips, screens, content
 * keys, missions and the car catalogue. Most steps create a manager and hand it straight to a
 * builder or set its fields. Data, time and language managers are created first, then alerts,
 * graphics and sound, then the loaders, the services and the economy. The loaders also receive a
 * function that turns internal keys into captions for the player.
 */
#include "content/scenes/BootScene.h"

#include "content/cars/CarDecals.h"
#include "content/cars/CarTable.h"
#include "content/cars/Cars.h"
#include "content/scenes/ServiceManagers.h"
#include "content/screens/boot/BootScreens.h"
#include "content/screens/boot/LoadingOverlay.h"
#include "content/screens/popups/Popups.h"
#include "content/sounds/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Assets.h"
#include "engine/scene/ContentCatalogue.h"
#include "game/accounts/PlayerLocalDataGetter.h"
#include "game/audio/AudioManager.h"
#include "game/common/clock/UtcTimerFetch.h"
#include "game/common/language/LocaleFontSwitcher.h"
#include "game/common/language/LocalizationManager.h"
#include "game/common/loading/PADLoader.h"
#include "game/common/loading/SceneLoader.h"
#include "game/common/loading/SceneLoadingManager.h"
#include "game/common/maps/MapNames.h"
#include "game/common/popups/AlertManager.h"
#include "game/economy/catalogue/GarageDatabase.h"
#include "game/economy/missions/MissionsHandler.h"
#include "game/economy/missions/MissionsScriptableObject.h"
#include "game/economy/rental/CarRentalManager.h"
#include "game/economy/time/FireBaseTimers.h"
#include "game/garage/decals/DecalsTextureHolder.h"
#include "game/playerdata/DataHandler.h"
#include "game/shell/boot/DeviceAutoGraphics.h"
#include "game/shell/boot/FramerateUnlocker.h"
#include "game/shell/boot/ResolutionSetter.h"
#include "game/shell/boot/StoredGraphics.h"

namespace {

// The clip may be empty, for a source whose sound is chosen elsewhere.
AudioSource& AddSource(Object& object, AudioClipPtr clip) {
    auto& source = object.Add<AudioSource>();
    source.clip = std::move(clip);
    return source;
}

void BuildAudioManager() {
    auto& audio = scene::NewManager<AudioManager>();
    Object& object = audio.GetObject();
    audio.carHitClips = sounds::CarHits();
    // Gets no clip of its own, as there is a whole set of hit sounds in carHitClips.
    audio.carHitAudioSource = AddSource(object, {});
    audio.tireBurstSource = AddSource(object, sounds::TireBurst());
    audio.buttonClickSource = AddSource(object, sounds::Click());
    audio.uiPanelOpenSource = AddSource(object, sounds::PanelMove());
    audio.rimGrindSource = AddSource(object, sounds::RimGrind());
    // Grinding lasts as long as the contact does, so this is the one source here that repeats.
    audio.rimGrindSource->loop = true;
}

void BuildGraphics() {
    // Kept, so that the graphics settings can ask for the device's preset again.
    Object& graphics = scene::NewObject("Graphics");
    graphics.Add<FramerateUnlocker>();
    graphics.Add<StoredGraphics>();
    graphics.Add<DeviceAutoGraphics>();
    graphics.Add<ResolutionSetter>();
}

/// A car by its name, a map by its own, and whatever else by the game's: the keys themselves are internal names.
Caption DisplayNameOfKey(const std::string& key) {
    // The same index is used for the driving form and for the catalogue entry, so both lists must
    // keep the same order. A car's key has to match in full.
    for (int car = 0; car < cars::Count(); ++car) {
        if (cars::DrivingForm(car).name == key) return cars::Catalogue()->cars[car].displayName;
    }
    for (const std::string_view map : MapNames::kScenes) {
        // A prefix is enough here, so a key made of a map's name and a suffix still gets that
        // map's caption. If one name began with another, the earlier in kScenes would win.
        if (key.starts_with(map)) return MapNames::Display(map);
    }
    return "Skarvel";
}

void BuildLoaders() {
    BuildDisclaimer(scene::NewManager<PADLoader>());
    BuildLoadingOverlay(scene::NewManager<SceneLoadingManager>());

    auto& loader = scene::NewManager<SceneLoader>();
    loader.firstSceneToLoad.clear();  // The boot loader leads on to the splash screen.
    loader.sceneKeys = ContentCatalogue::Get().SceneKeys();
    // Every template key is passed as a car key. One that belongs to no car falls through to the
    // map names and then to the game's name in DisplayNameOfKey.
    loader.carKeys = ContentCatalogue::Get().TemplateKeys();
    loader.displayNameOf = DisplayNameOfKey;
    BuildPreloadStrip(loader);
}

void BuildEconomy() {
    scene::NewManager<MissionsHandler>().missions = std::make_shared<MissionsScriptableObject>(
        MissionsScriptableObject::FromJson(platform::LoadData("economy/missions.json")));
    scene::NewObject("Server Timers").Add<FireBaseTimers>();
    // The same catalogue that DisplayNameOfKey takes its captions from, so rentals and loading
    // captions refer to the same cars.
    scene::NewManager<CarRentalManager>().database = cars::Catalogue();
    cars::FillDecalLibrary(scene::NewManager<DecalsTextureHolder>());
}

}  // namespace

void BuildBootScene() {
    scene::NewManager<DataHandler>();
    scene::NewManager<PlayerLocalDataGetter>();
    scene::NewManager<UtcTimerFetch>();
    scene::NewManager<LocalizationManager>();
    scene::NewManager<LocaleFontSwitcher>();
    BuildAlerts(scene::NewManager<AlertManager>());
    BuildGraphics();
    BuildAudioManager();
    BuildLoaders();
    BuildServiceManagers();
    BuildEconomy();
}
