#pragma once

#include "engine/scene/Component.h"

namespace Durvane {

/// Marks a car whose controller would vibrate. It has no behaviour.
class JoystickVibration : public Component {};

}  // namespace Durvane
