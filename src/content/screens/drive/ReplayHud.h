#pragma once

#include "engine/scene/Template.h"

/// The controls of the instant replay, for `ReplayManager::replayHUD`.
Template ReplayHud();
