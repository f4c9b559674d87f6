#pragma once

#include "engine/scene/Template.h"

/// The quadcopter of the drone mode, with its camera just above and behind it.
Template CameraDrone();
