#pragma once

#include "content/maps/MapLayout.h"
#include "content/screens/drive/HudSlots.h"

class GameManager;
class UIManager;

/// The frame of a free-roam scene, into which each feature builds its own objects.
struct DriveScene {
    const MapLayout& map;
    GameManager& session;
    UIManager& menu;
    Object& hud;  ///< the canvas "UICanvas"
    HudSlots slots;
};

void BuildDriveScene(std::string_view mapName);

/// The City's free roam with police and drifters.
void BuildRoleplayScene();

/// Leads on to the free-roam scene of the map that the player chose.
void BuildFreeRoamGateway();
