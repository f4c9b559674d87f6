/*
 * Builds what the player sees, hears and touches while driving. BuildDriverViewParts makes the
 * camera rigs, the touch input, the drone and the HUD groups from a setting alone, and returns
 * references to them. BuildDriverView calls it for a scene's frame, binds the parts to the session
 * and adds the means to walk. The rigs come first, because the menu's listeners, the drone, the
 * replay, the view buttons and the walking camera all take something from them.
 */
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
// One button and a gap down from the edge, so the door button sits in the row under the corner,
// while the view buttons keep to the top row and move sideways.
constexpr Vec2 kDoorButtonInset{hud::kEdge, hud::kEdge + theme::kTouchSize + theme::kGap};

// Takes both rigs from the handler, so they have to be built already, and the main one must carry
// a Camera. Its far plane is read once, here: changing it later on the camera does not change the
// drone's setting.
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
    // The whole canvas moves under the new object, together with the groups that were put on it
    // earlier, so the driving HUD hangs from a single root.
    canvas.SetParent(modes.uiObject);
    modes.freeRoamRoot = ui::Group(canvas, "Free Roam Root").GetObject();
    modes.multiplayerRoot = ui::Group(canvas, "Multiplayer Root").GetObject();
    modes.tireChallengeRoot = ui::Group(canvas, "Tire Challenge Root").GetObject();
    modes.DriftObjects = ui::Group(canvas, "Drift Objects").GetObject();
    // Both door buttons have the same place, so they would overlap if they were shown together.
    modes.ExitButton =
        hud::RoundButton(canvas, "directions_walk").Named("Exit Car").At(Anchor::TopRight, kDoorButtonInset).Hidden();
    modes.EnterButton =
        hud::RoundButton(canvas, "directions_car").Named("Enter Car").At(Anchor::TopRight, kDoorButtonInset).Hidden();
    return modes;
}

void BuildViewButtons(Object& parent, CameraHandler& cameras, bool withReplay) {
    auto& row = ui::Row(parent).At(Anchor::TopRight, kViewButtonsInset);
    if (withReplay) {
        Button& replay = hud::RoundButton(row, "movie").Named("Replay").Disabled();
        replay.GetObject().Add<ReplayButton>().replayButton = replay;
        // Outside solo play the button is hidden rather than left out, so its component exists
        // either way. The flag is read once, while the scene is built.
        if (!*LobbyManager::isSolo) replay.Hidden();
    }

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

    // Starts from the main camera's pose and with its far plane, so the view distance is the same
    // on foot as in the car.
    Object& camera = scene::NewObject("TPS Camera", cameras.mainCamera->WorldPose());
    camera.Add<Camera>().farPlane = cameras.mainCamera->Get<Camera>()->farPlane;
    drive.menu.tpsAudioListener = camera.Add<AudioListener>();
    camera.Add<TPSFreeLookCamera>();
    // Starts switched off, because the main rig already has a camera and a listener of its own.
    // The menu and the manager keep their references to it meanwhile.
    camera.SetActive(false);
    manager.TPSCamera = camera;
}

}  // namespace

DriverViewParts BuildDriverViewParts(const DriverViewSetting& setting) {
    Object& holder = scene::NewObject("Driver View");
    CameraHandler& cameras = BuildCameraRigs(holder, setting.start);
    setting.menu.cam1AudioListener = cameras.mainCamera->Get<AudioListener>();
    setting.menu.cam2AudioListener = cameras.freeCamera->Get<AudioListener>();

    auto& controls = holder.Add<MobileInput>();
    controls.mobileUIPrefab = TouchControls();
    DroneCameraSystem& drone = BuildDroneMode(holder, cameras);
    // The same flag decides on the replay button and the chassis panels below, so the replay's
    // manager, cameras and button come or stay away together.
    if (setting.freeRoam) {
        holder.Add<ReplayManager>().replayHUD = ReplayHud();
        BuildReplayCameras(holder, *cameras.mainCamera);
    }

    BuildMiniMap(setting.hud, setting.map);
    Object& inCar = ui::Group(setting.hud, "In Car");
    BuildViewButtons(inCar, cameras, setting.freeRoam);
    if (setting.freeRoam) hud::BuildChassisPanels(inCar);
    hud::BuildLightButtons(inCar);

    // The mode roots have to exist before the drift points below, which are placed inside one of
    // them.
    HudSlots slots{.modes = BuildModeRoots(holder, setting.hud), .inCar = inCar};
    slots.carActions = hud::BuildCarActions(inCar).GetObject();
    slots.gauges = hud::BuildSpeedometer(inCar).GetObject();
    slots.driftPoints = ui::Group(*slots.modes->DriftObjects, "Drift Points").GetObject();
    slots.modes->DriftPointsObjects = {slots.driftPoints};
    // The car's buttons and gauges are children of this one group, so listing it covers them all.
    // The minimap was given the canvas itself and is not part of the group.
    slots.modes->UIForOffOnBaseOnCharacter = {inCar};
    return {holder, cameras, controls, drone, slots};
}

HudSlots BuildDriverView(const DriveScene& drive, bool freeRoam) {
    GameManager& session = drive.session;
    // Reads the spawn point's pose, so the session must have its spawn point by now.
    const DriverViewParts view = BuildDriverViewParts({.map = drive.map,
                                                       .hud = drive.hud,
                                                       .menu = drive.menu,
                                                       .start = session.spawnPoint->WorldPose(),
                                                       .freeRoam = freeRoam});
    session.freeCamera = view.cameras.freeCamera;
    session.mobileInput = view.mobileInput;
    session.gaugeUI = view.holder.Add<GaugeUI>();
    session.gaugeUI->uiRoot = drive.hud;
    session.droneSystem = view.drone;
    // The frame's own slots are still unfilled here, since the caller stores them only after this
    // function returns. On-foot code therefore has to work from the session, the menu and the
    // cameras.
    BuildOnFoot(drive, view.cameras);
    return view.slots;
}
