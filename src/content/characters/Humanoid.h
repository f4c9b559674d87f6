#pragma once

#include "engine/scene/Template.h"

/// The people who walk the streets when they leave their cars: a man in a white robe and a red headcloth, and a
/// police officer. Each stands about 1.75 m tall with its feet on the origin.
namespace characters {

enum class Look { Civilian, Police };

/// The player's own person: it walks, sprints and jumps from the on-foot controls.
Template PlayerCharacter(Look look);

/// How another player's person shows on this device: it follows their stream.
Template RemoteAvatar(Look look);

}  // namespace characters
