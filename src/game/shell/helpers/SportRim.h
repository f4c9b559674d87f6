#pragma once

#include "engine/scene/Component.h"

/// Marks the model of a sport rim.
class SportRim : public Component {};
