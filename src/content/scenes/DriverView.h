#pragma once

#include "content/screens/drive/HudSlots.h"
#include "engine/math/Pose.h"

class CameraHandler;
class DroneCameraSystem;
class MobileInput;
class UIManager;
struct DriveScene;
struct MapLayout;

/// Where a driving scene's view goes.
struct DriverViewSetting {
    const MapLayout& map;
    Object& hud;  ///< the canvas "UICanvas"
    UIManager& menu;
    Pose start;            ///< where the cameras look until there is a car
    bool freeRoam = true;  ///< with the instant replay and the traction and suspension panels
};

/// What the view is made of, for the scene's session to bind to its car.
struct DriverViewParts {
    Object& holder;
    CameraHandler& cameras;
    MobileInput& mobileInput;
    DroneCameraSystem& drone;
    HudSlots slots;
};

/// Builds the cameras, the controls, the HUD's instruments, the minimap and the drone of a driving scene.
DriverViewParts BuildDriverViewParts(const DriverViewSetting& setting);

/// Builds the cameras, the controls, the HUD, the replay and the drone of a free-roam scene, and hands them to its
/// session and its menu. Without `freeRoam`, there is no instant replay.
HudSlots BuildDriverView(const DriveScene& drive, bool freeRoam = true);
