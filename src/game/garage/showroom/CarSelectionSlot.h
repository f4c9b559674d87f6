#pragma once

#include <string>

#include "engine/scene/Component.h"

class CarSelectionManager;
class Label;

/// One card of the car row: its price, or its level while it is locked, and whether it is equipped or on the stand.
class CarSelectionSlot : public Component {
public:
    Ref<Object> coinsButton;
    Ref<Object> goldButton;
    Ref<Object> lockedIcon;
    Ref<Object> selectedIcon;
    Ref<Object> previewIcon;
    Ref<Label> coinsText;
    Ref<Label> goldText;
    Ref<Label> unlockText;

    void Setup(const CarSelectionManager& manager, int index);
};

/// "Unlock on Level" and the level, in the player's language.
class CarSelectionUnlockButton : public Component {
public:
    Ref<Label> mainText;
    std::string englishText = "Unlock on Level";
    std::string arabicText;
    std::string number;

    void SetNumber(std::string num);
};
