#pragma once

#include "engine/scene/Template.h"

/// The five driving buttons on a canvas of their own, for `MobileInput::mobileUIPrefab`.
Template TouchControls();
