#pragma once

#include "content/screens/drive/HudSlots.h"

struct DriveScene;

/// Builds the cameras, the controls, the HUD, the replay and the drone of a free-roam scene, and hands them to its
/// session and its menu.
HudSlots BuildDriverView(const DriveScene& drive);
