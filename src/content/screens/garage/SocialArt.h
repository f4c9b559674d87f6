#pragma once

#include <vector>

#include "engine/ui/Sprite.h"

/// The pictures of profiles and leaderboards, painted at first use.
namespace social_art {

/// The avatars a player can choose, by avatar index. One list serves every screen that shows a profile.
const std::vector<Sprite>& Avatars();

/// The ring around an avatar, by frame index.
const std::vector<Sprite>& Frames();

/// The medals of places 1, 2 and 3.
Sprite GoldMedal();
Sprite SilverMedal();
Sprite BronzeMedal();

}  // namespace social_art
