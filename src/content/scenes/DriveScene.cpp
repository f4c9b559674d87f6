/*
 * Assembles a free-roam driving scene from a map's layout. The map is built first, then the
 * session, the menu and the HUD canvas, which DriveScene bundles for the feature builders. The
 * driver's view fills the frame's HUD slots, which the fuel HUD, the player list and the police
 * controls read, so it has to come before them. What a play mode adds runs last, on the finished
 * frame. The gateway builds no road and only names the scene to load.
 */
#include "content/scenes/DriveScene.h"

#include "content/cars/CarTable.h"
#include "content/cars/Cars.h"
#include "content/cars/Traffic.h"
#include "content/maps/Maps.h"
#include "content/scenes/DriverView.h"
#include "content/scenes/RoadSignals.h"
#include "content/scenes/StreetScoring.h"
#include "content/screens/drive/FuelHud.h"
#include "content/screens/drive/PauseMenu.h"
#include "content/screens/drive/PlayerListHud.h"
#include "content/screens/drive/ResultsScreen.h"
#include "content/screens/drive/RoleplayHud.h"
#include "content/screens/garage/ChatWindow.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Sky.h"
#include "engine/ui/Ui.h"
#include "game/carsystems/respawn/NonPlayableZone.h"
#include "game/common/SceneNames.h"
#include "game/online/LobbyManager.h"
#include "game/playerdata/DataHandler.h"
#include "game/shell/loading/LoadingManager.h"
#include "game/shell/session/GameManager.h"
#include "game/shell/session/TriggerWin.h"
#include "game/shell/session/UIManager.h"
#include "game/shell/settings/ShadowsManager.h"
#include "game/traffic/TrafficSystem.h"

namespace {

constexpr float kSpawnDrop = 0.1f;  ///< m above the road
constexpr Vec3 kFinishLineSize{24.f, 6.f, 1.f};
constexpr float kFinishLineSetBack = 20.f;  ///< m behind the start
constexpr std::string_view kRoleplayMap = "City";

Object& AddSpawnPoint(GameManager& session, std::string name, const Pose& onRoad) {
    return session.GetObject().AddChild(std::move(name), {onRoad.position + math::kUp * kSpawnDrop, onRoad.rotation});
}

// Cars is filled in the order of the car table, so an index into it is the table's own car number.
GameManager& BuildSession(const MapLayout& map) {
    auto& session = scene::NewManager<GameManager>();
    for (int car = 0; car < cars::Count(); ++car) session.Cars.push_back(cars::DrivingForm(car));
    session.policeVehicleIndices = {18, 19};
    session.drivableArea = map.area;
    session.spawnPoint = AddSpawnPoint(session, "Spawn", map.player);
    session.policeSpawnPoint = AddSpawnPoint(session, "Police Spawn", map.police);
    for (const Pose& slot : map.roomSlots)
        session.MultiplayerCarsPos.push_back(AddSpawnPoint(session, "Room Slot", slot));

    // A child of the spawn point, so the offset is in the spawn's own axes: for a start that faces
    // east, the line lies 20 m to the west.
    Object& finish = session.spawnPoint->AddChild("Finish Line", {{0, 0, -kFinishLineSetBack}});
    finish.layer = Layer::Trigger;
    finish.Add<BoxCollider>(kFinishLineSize).SetTrigger(true);
    finish.Add<TriggerWin>().gameManager = session;
    return session;
}

/// `addMode` builds what a play mode adds to the free roam.
void BuildDrive(std::string_view mapName, const std::function<void(const DriveScene&)>& addMode = {}) {
    const MapLayout map = maps::Build(mapName, scene::NewObject("Map"));
    for (Object* zone : map.outOfBounds) zone->Add<NonPlayableZone>();
    BuildRoadSignals(map);

    // Braces initialise from left to right: session, menu, then canvas. The slots are filled only
    // when the driver's view returns them. The frame and the layout it refers to are locals, so a
    // builder may keep the objects they point to, but not the frame.
    DriveScene drive{map, BuildSession(map), scene::NewManager<UIManager>(), ui::HudCanvas("UICanvas")};
    drive.session.uiManager = drive.menu;
    drive.session.trafficSystem = cars::BuildTraffic(map);
    drive.menu.gameManager = drive.session;
    BuildPauseMenu(drive.menu);
    drive.menu.globalChatUI = BuildDriveChat();
    BuildResultsScreen(drive.session);
    drive.slots = BuildDriverView(drive);
    BuildStreetScoring(drive);
    BuildFuelHud(drive.map, drive.slots);
    BuildPlayerListHud(drive.slots);
    BuildPoliceControls(*drive.slots.inCar);
    scene::NewManager<ShadowsManager>().sceneLights = {map.root->GetInChildren<Sky>()};
    // An empty function tests false, and calling it would throw.
    if (addMode) addMode(drive);
}

}  // namespace

void BuildDriveScene(std::string_view mapName) {
    BuildDrive(mapName);
}

void BuildRoleplayScene() {
    BuildDrive(kRoleplayMap, BuildRoleplayHud);
}

void BuildFreeRoamGateway() {
    const auto store = DataHandler::Instance();
    // Without a store, or with a saved name that is neither a listed map nor the roleplay scene,
    // the first map is taken.
    const bool chosen =
        store && (std::ranges::count(maps::kNames, store->sceneName) > 0 || store->sceneName == SceneNames::kRoleplay);
    const std::string map = chosen ? store->sceneName : std::string(maps::kNames.front());
    scene::NewManager<LoadingManager>().loadingSceneName = map + LobbyManager::SuffixFreeRoam;
}
