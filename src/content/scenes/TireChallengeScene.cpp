/*
 * Assembles the tire challenge on a chosen map and wires its parts to one another. The map layout
 * comes first, because the boundary zones, road signals, spawn poses, driver view and stations are
 * all taken from it. The match and the scoring follow as managers, and the driver view then starts
 * from the match's spawn point. In return the match receives the camera, touch input and tire
 * display that belong to the driver view, so the match must exist before the view and is completed
 * after it.
 */
#include "content/scenes/TireChallengeScene.h"

#include "content/cars/CarTable.h"
#include "content/cars/Cars.h"
#include "content/maps/Maps.h"
#include "content/scenes/DriverView.h"
#include "content/scenes/RoadSignals.h"
#include "content/screens/drive/FuelHud.h"
#include "content/screens/drive/PauseMenu.h"
#include "content/screens/tires/ChallengeHud.h"
#include "content/screens/tires/ResultsPanel.h"
#include "engine/render/Sky.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"
#include "game/carsystems/respawn/NonPlayableZone.h"
#include "game/driverview/cameras/CameraHandler.h"
#include "game/driverview/controls/MobileInput.h"
#include "game/driverview/hud/ETiresUI.h"
#include "game/driverview/minimap/MiniMapTrackable.h"
#include "game/modes/tires/match/GameNetworkManager.h"
#include "game/modes/tires/scoring/SafeArea.h"
#include "game/modes/tires/scoring/TireExplosionChallenge.h"
#include "game/modes/tires/wear/SafeAreaTires.h"
#include "game/shell/session/UIManager.h"
#include "game/shell/settings/ShadowsManager.h"

namespace {

constexpr float kSpawnDrop = 0.1f;  ///< m above the road

// The lift is along the world's up axis, whatever the rotation of the pose, which is passed on
// unchanged. The point becomes a child of the match's object.
Object& AddSpawnPoint(GameNetworkManager& match, std::string name, const Pose& onRoad) {
    return match.GetObject().AddChild(std::move(name), {onRoad.position + math::kUp * kSpawnDrop, onRoad.rotation});
}

GameNetworkManager& BuildMatch(const MapLayout& map) {
    auto& match = scene::NewManager<GameNetworkManager>();
    // One prefab is added per car, in the order of the car table, so a position in this list is
    // also the car's index in that table.
    for (int car = 0; car < cars::Count(); ++car) match.carPrefabs.push_back(cars::ChallengeForm(car));
    match.policeVehicleIndices = {18, 19};
    // On the drift pad, which has a tyre bay and pumps beside it.
    match.spawnPoint = AddSpawnPoint(match, "Spawn", map.arena);
    match.policeSpawnPoint = AddSpawnPoint(match, "Police Spawn", map.police);
    match.startDelay = 3.f;
    match.matchSeconds = 300;
    return match;
}

TireExplosionChallenge& BuildScoring() {
    auto& challenge = scene::NewManager<TireExplosionChallenge>();
    auto tuning = std::make_shared<ExplosiveTiresTuningSO>();
    // Both tyres go within a few seconds of each other; the next pair comes after a change at the bay beside the pad
    // and another quarter of a minute of drifting, which a steady driver keeps within the window. A match of steady
    // pairs pays about what five minutes of drifting in free roam do.
    tuning->comboWindowSeconds = 40.f;
    tuning->comboBonus = 150;
    tuning->basePopPoints = 400;
    challenge.tuning = std::move(tuning);
    return challenge;
}

// One note and one badge are made before the loop and shared by the bays of all stations. Either
// area of a station may be null, and each is tested before it is used.
void BuildStations(const MapLayout& map, Object& hud) {
    Object& fitted = BuildTyresFittedNote(hud);
    const Sprite tyreBadge = Sprite::Icon("donut_large", theme::kGood);
    for (const MapLayout::FuelStation& station : map.fuelStations) {
        if (station.fuelArea) station.fuelArea->Add<SafeArea>();
        // Ends the work for a station without a bay, so anything meant for the pumps has to come
        // before this line.
        if (!station.tyreArea) continue;
        station.tyreArea->Add<SafeAreaTires>().tiresFixedInstruction = fitted;
        station.tyreArea->Add<SafeArea>();
        station.tyreArea->Add<MiniMapTrackable>().appearance = {.Icon = tyreBadge, .Size = 30.f};
    }
}

}  // namespace

void BuildTireChallengeScene(std::string_view mapName) {
    const MapLayout map = maps::Build(mapName, scene::NewObject("Map"));
    for (Object* zone : map.outOfBounds) zone->Add<NonPlayableZone>();
    BuildRoadSignals(map);

    GameNetworkManager& match = BuildMatch(map);
    TireExplosionChallenge& challenge = BuildScoring();
    match.challenge = challenge;
    auto& menu = scene::NewManager<UIManager>();
    menu.gameNetworkManager = match;
    BuildPauseMenu(menu);

    Object& hud = ui::HudCanvas("UICanvas");
    // Needs `match.spawnPoint`, which BuildMatch has set. The start pose therefore includes the
    // 0.1 m lift above the road.
    const DriverViewParts view = BuildDriverViewParts(
        {.map = map, .hud = hud, .menu = menu, .start = match.spawnPoint->WorldPose(), .freeRoam = false});
    match.freeCamera = view.cameras.freeCamera;
    match.mobileInput = view.mobileInput;
    match.eTiresUI = view.holder.Add<ETiresUI>();
    match.eTiresUI->uiRoot = hud;

    Object& challengeHolder = scene::NewObject("Tire Challenge");
    BuildChallengeHud(challengeHolder, view.slots, match, challenge);
    // Gives the pump areas their SafeAreaFuel, while BuildStations adds the SafeArea to the same
    // objects.
    BuildFuelHud(map, view.slots);
    BuildStations(map, hud);
    BuildChallengeResults(challengeHolder);
    scene::NewManager<ShadowsManager>().sceneLights = {map.root->GetInChildren<Sky>()};
}
