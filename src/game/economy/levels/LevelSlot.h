#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

class Label;
class Picture;
struct PlatesClass;

enum class LevelRewardType { Currency, Car, Plate };

/// One reward of the level-up panel: an amount of coins or gold, a car's picture, or a plate.
class LevelSlot : public Component {
public:
    Ref<Picture> currencyIcon;
    Ref<Picture> itemIcon;
    Ref<Label> currencyText;
    Ref<Object> levelPlates;  ///< the plate picture, with a `LevelPlates`; shown in plate slots alone

    /// `plate` is the row of a plate slot.
    void Setup(LevelRewardType type, const Sprite& sprite, const std::string& qty, const PlatesClass* plate = nullptr);
    void Disable();
};

/// A number plate's picture: its numbers and text in both scripts.
class LevelPlates : public Component {
public:
    Ref<Label> englishNumbers;
    Ref<Label> englishText;
    Ref<Label> arabicNumbers;
    Ref<Label> arabicText;

    void Setup(const PlatesClass& plate);
};
