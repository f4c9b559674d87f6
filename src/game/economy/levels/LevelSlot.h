#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

class Label;
class Picture;

enum class LevelRewardType { Currency, Car, Plate };

/// One reward of the level-up panel: an amount of coins or gold, a car's picture, or a plate.
class LevelSlot : public Component {
public:
    Ref<Picture> currencyIcon;
    Ref<Picture> itemIcon;
    Ref<Label> currencyText;
    Ref<Object> levelPlates;  ///< the plate picture, shown in plate slots alone

    void Setup(LevelRewardType type, const Sprite& sprite, const std::string& qty);
    void Disable();
};
