/*
 * Assembles the tandem mode's scene and reads its stages. The scene follows the same path as a
 * free-roam drive, from map to session, menu and canvas and then the driver's view, but it starts
 * in the map's arena and goes without traffic, the instant replay and the scoring of speed cameras
 * and props. The mode itself comes after the pause menu, whose panel its stage list needs. The
 * stages are read at the first request and shared from then on.
 */
#include "content/scenes/TandemScene.h"

#include "content/cars/CarTable.h"
#include "content/cars/Cars.h"
#include "content/maps/Maps.h"
#include "content/scenes/DriveScene.h"
#include "content/scenes/DriverView.h"
#include "content/scenes/RoadSignals.h"
#include "content/scenes/StreetScoring.h"
#include "content/screens/drive/FuelHud.h"
#include "content/screens/drive/PauseMenu.h"
#include "content/screens/drive/ResultsScreen.h"
#include "content/screens/tandem/StageList.h"
#include "content/screens/tandem/TandemGuides.h"
#include "engine/core/RunLocal.h"
#include "engine/platform/Assets.h"
#include "engine/render/Sky.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"
#include "game/carsystems/respawn/NonPlayableZone.h"
#include "game/modes/tandem/TandemDriftMode.h"
#include "game/modes/tandem/TandemRecorderUI.h"
#include "game/modes/tandem/TandemStageData.h"
#include "game/modes/tandem/TandemStageSelectUI.h"
#include "game/shell/session/GameManager.h"
#include "game/shell/session/UIManager.h"
#include "game/shell/settings/ShadowsManager.h"

namespace {

constexpr float kSpawnDrop = 0.1f;  ///< m above the road

// Null until TandemStages is first called.
RunLocal<std::shared_ptr<const TandemMode::TandemStageDatabase>> stages;

TandemMode::StagePtr ReadStage(const JsonNode& node) {
    auto stage = std::make_shared<TandemMode::TandemStageData>();
    stage->stageId = node["stageId"].String();
    stage->displayName = node["displayName"].String();
    // The Arabic name is optional and falls back to an empty string.
    stage->displayNameArabic = node["displayNameArabic"].String("");
    stage->stageOrder = node["stageOrder"].Int();
    stage->replayFilename = node["replayFilename"].String();
    // From here on the data is read into fields that already exist, so their starting values are
    // those of TandemStageData.
    node["ghostSpeedScale"].ReadInto(stage->ghostSpeedScale);
    node["perfectZoneMin"].ReadInto(stage->perfectZoneMin);
    node["perfectZoneMax"].ReadInto(stage->perfectZoneMax);
    node["goodZoneMax"].ReadInto(stage->goodZoneMax);
    node["coinReward"].ReadInto(stage->coinReward);
    node["goldReward"].ReadInto(stage->goldReward);
    node["keyReward"].ReadInto(stage->keyReward);
    node["xpReward"].ReadInto(stage->xpReward);
    node["carRewardId"].ReadInto(stage->carRewardId);
    node["oneStarScore"].ReadInto(stage->oneStarScore);
    node["twoStarScore"].ReadInto(stage->twoStarScore);
    node["threeStarScore"].ReadInto(stage->threeStarScore);
    node["unlockedByDefault"].ReadInto(stage->unlockedByDefault);
    return stage;
}

GameManager& BuildSession(const MapLayout& map) {
    auto& session = scene::NewManager<GameManager>();
    for (int car = 0; car < cars::Count(); ++car) session.Cars.push_back(cars::DrivingForm(car));
    session.policeVehicleIndices = {18, 19};
    session.drivableArea = map.area;
    // The player and the police share this one pose, lifted 0.1 m along the world's up axis: an
    // arena at height 5 gives a start at 5.1.
    const Pose start{map.arena.position + math::kUp * kSpawnDrop, map.arena.rotation};
    session.spawnPoint = session.GetObject().AddChild("Spawn", start);
    session.policeSpawnPoint = session.GetObject().AddChild("Police Spawn", start);
    return session;
}

void BuildMode(const DriveScene& drive, Box& pausePanel) {
    auto& mode = scene::NewManager<TandemMode::TandemDriftMode>();
    mode.arrowSprite = tandem::ArrowSprite();
    mode.waypointPrefab = tandem::WaypointMarker();
    // A car's origin is at the road, not in its body.
    mode.waypointHeightOffset = 0.f;
    // The list hangs from the mode's own object, and is given the menu and the pause panel to work
    // with.
    auto& list = BuildStageList(mode.GetObject(), drive.menu, pausePanel);
    list.stageDatabase = TandemStages();
    // A frame a physics step at most: at 25 a second each pose keeps its own time.
    scene::NewManager<TandemMode::TandemRecorderUI>().fps = 25;
}

}  // namespace

std::shared_ptr<const TandemMode::TandemStageDatabase> TandemStages() {
    // The database is filled completely before it is stored, so if reading throws, the cache stays
    // empty and the next call starts again. The stages keep the order of the data file; stageOrder
    // is stored but does not sort them here.
    if (!*stages) {
        auto database = std::make_shared<TandemMode::TandemStageDatabase>();
        for (const JsonNode& node : platform::LoadData("tandem/stages.json")["stages"].Items()) {
            database->stages.push_back(ReadStage(node));
        }
        *stages = std::move(database);
    }
    return *stages;
}

void BuildTandemScene(std::string_view mapName) {
    const MapLayout map = maps::Build(mapName, scene::NewObject("Map"));
    for (Object* zone : map.outOfBounds) zone->Add<NonPlayableZone>();
    BuildRoadSignals(map);

    // Initialised from left to right, so the session is there before the menu and the canvas. The
    // slots follow once the driver's view has been built.
    DriveScene drive{map, BuildSession(map), scene::NewManager<UIManager>(), ui::HudCanvas("UICanvas")};
    drive.session.uiManager = drive.menu;
    drive.menu.gameManager = drive.session;
    Box& pausePanel = BuildPauseMenu(drive.menu);
    BuildResultsScreen(drive.session);
    // Passing false leaves out the instant replay with its button, and the chassis panels. The
    // cameras, the drone and the on-foot controls are still built.
    drive.slots = BuildDriverView(drive, false);
    // Adds the points service and its HUD alone, so the speed cameras have their signals here but
    // no detector, and the props get no knockdown. It follows the driver's view so that the
    // frame's slots are filled.
    BuildPointsScoring(drive);
    BuildFuelHud(drive.map, drive.slots);
    BuildMode(drive, pausePanel);
    scene::NewManager<ShadowsManager>().sceneLights = {map.root->GetInChildren<Sky>()};
}
