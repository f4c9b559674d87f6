#include "content/scenes/DriverView.h"

#include "content/characters/Humanoid.h"
#include "content/scenes/CameraDrone.h"
#include "content/scenes/CameraRigs.h"
#include "content/scenes/DriveScene.h"
#include "content/screens/drive/DroneHud.h"
#include "content/screens/drive/HudStyle.h"
#include "content/screens/drive/Instruments.h"
#include "content/screens/drive/MiniMap.h"
#include "content/screens/drive/OnFootControls.h"
#include "content/screens/drive/ReplayHud.h"
#include "content/screens/drive/TouchControls.h"
#include "engine/audio/AudioListener.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/driverview/cameras/CameraHandler.h"
#include "game/driverview/controls/MobileInput.h"
#include "game/driverview/drone/DroneCameraSystem.h"
#include "game/driverview/drone/DroneEntryButton.h"
#include "game/driverview/hud/GaugeUI.h"
#include "game/driverview/hud/ModeUIManager.h"
#include "game/driverview/replay/ReplayButton.h"
#include "game/driverview/replay/ReplayManager.h"
#include "game/onfoot/CharacterControllerManager.h"
#include "game/onfoot/TPSFreeLookCamera.h"
#include "game/online/LobbyManager.h"
#include "game/shell/session/GameManager.h"
#include "game/shell/session/UIManager.h"

namespace {

/// Clear of the pause and settings buttons.
constexpr Vec2 kViewButtonsInset{hud::kEdge + 2.f * (theme::kTouchSize + theme::kGap), hud::kEdge};
constexpr Vec2 kDoorButtonInset{hud::kEdge, hud::kEdge + theme::kTouchSize + theme::kGap};

DroneCameraSystem& BuildDroneMode(Object& holder, const CameraHandler& cameras) {
    auto& drone = holder.Add<DroneCameraSystem>();
    drone.dronePrefab = CameraDrone();
    drone.droneHudPrefab = DroneHud();
    drone.spawnOffset = {0.f, 8.f, -11.f};
    drone.cameraRig = cameras.mainCamera;
    drone.freeCamera = cameras.freeCamera;
    drone.droneFarClipPlane = cameras.mainCamera->Get<Camera>()->farPlane;
    return drone;
}

/// The buttons for leaving and entering the car stay hidden until there is a character to do so.
ModeUIManager& BuildModeRoots(Object& holder, Object& canvas) {
    auto& modes = holder.Add<ModeUIManager>();
    modes.uiObject = scene::NewObject("Driving UI");
    canvas.SetParent(modes.uiObject);
    modes.freeRoamRoot = ui::Group(canvas, "Free Roam Root").GetObject();
    modes.multiplayerRoot = ui::Group(canvas, "Multiplayer Root").GetObject();
    modes.tireChallengeRoot = ui::Group(canvas, "Tire Challenge Root").GetObject();
    modes.DriftObjects = ui::Group(canvas, "Drift Objects").GetObject();
    modes.ExitButton =
        hud::RoundButton(canvas, "directions_walk").Named("Exit Car").At(Anchor::TopRight, kDoorButtonInset).Hidden();
    modes.EnterButton =
        hud::RoundButton(canvas, "directions_car").Named("Enter Car").At(Anchor::TopRight, kDoorButtonInset).Hidden();
    return modes;
}

void BuildViewButtons(Object& parent, CameraHandler& cameras) {
    auto& row = ui::Row(parent).At(Anchor::TopRight, kViewButtonsInset);
    Button& replay = hud::RoundButton(row, "movie").Named("Replay").Disabled();
    replay.GetObject().Add<ReplayButton>().replayButton = replay;
    if (!*LobbyManager::isSolo) replay.Hidden();

    Button& drone = hud::RoundButton(row, "flight_takeoff").Named("Drone Mode");
    drone.GetObject().Add<DroneEntryButton>().droneButton = drone;
    hud::RoundButton(row, "videocam").Named("Camera").OnClick(cameras, &CameraHandler::SwitchControls);
}

/// The player can leave the car: a person for each car, the controls to walk with and a camera that follows them.
void BuildOnFoot(const DriveScene& drive, const CameraHandler& cameras) {
    auto& manager = scene::NewManager<CharacterControllerManager>();
    manager.TPSNormalCharacter = characters::PlayerCharacter(characters::Look::Civilian);
    manager.TPSPoliceCharacter = characters::PlayerCharacter(characters::Look::Police);
    manager.spawnPoint = drive.session.spawnPoint;
    manager.carCameraRoot = cameras.mainCamera;
    manager.carCameraRoot2 = cameras.freeCamera;
    manager.TPSMobileCanvas = BuildOnFootControls();

    Object& camera = scene::NewObject("TPS Camera", cameras.mainCamera->WorldPose());
    camera.Add<Camera>().farPlane = cameras.mainCamera->Get<Camera>()->farPlane;
    drive.menu.tpsAudioListener = camera.Add<AudioListener>();
    camera.Add<TPSFreeLookCamera>();
    camera.SetActive(false);
    manager.TPSCamera = camera;
}

}  // namespace

HudSlots BuildDriverView(const DriveScene& drive) {
    GameManager& session = drive.session;
    Object& holder = scene::NewObject("Driver View");
    CameraHandler& cameras = BuildCameraRigs(holder, session.spawnPoint->WorldPose());
    session.freeCamera = cameras.freeCamera;
    drive.menu.cam1AudioListener = cameras.mainCamera->Get<AudioListener>();
    drive.menu.cam2AudioListener = cameras.freeCamera->Get<AudioListener>();

    session.mobileInput = holder.Add<MobileInput>();
    session.mobileInput->mobileUIPrefab = TouchControls();
    session.gaugeUI = holder.Add<GaugeUI>();
    session.gaugeUI->uiRoot = drive.hud;
    session.droneSystem = BuildDroneMode(holder, cameras);
    holder.Add<ReplayManager>().replayHUD = ReplayHud();
    BuildReplayCameras(holder, *cameras.mainCamera);
    BuildOnFoot(drive, cameras);

    BuildMiniMap(drive.hud, drive.map);
    Object& inCar = ui::Group(drive.hud, "In Car");
    BuildViewButtons(inCar, cameras);
    hud::BuildChassisPanels(inCar);
    hud::BuildLightButtons(inCar);

    HudSlots slots{.modes = BuildModeRoots(holder, drive.hud), .inCar = inCar};
    slots.carActions = hud::BuildCarActions(inCar).GetObject();
    slots.gauges = hud::BuildSpeedometer(inCar).GetObject();
    slots.driftPoints = ui::Group(*slots.modes->DriftObjects, "Drift Points").GetObject();
    slots.modes->DriftPointsObjects = {slots.driftPoints};
    slots.modes->UIForOffOnBaseOnCharacter = {inCar};
    return slots;
}
