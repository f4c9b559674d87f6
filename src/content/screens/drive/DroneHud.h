#pragma once

#include "engine/scene/Template.h"

/// The drone's controls, for `DroneCameraSystem::droneHudPrefab`.
Template DroneHud();
