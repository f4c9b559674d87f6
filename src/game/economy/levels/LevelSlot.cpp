#include "game/economy/levels/LevelSlot.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"

void LevelSlot::Setup(LevelRewardType type, const Sprite& sprite, const std::string& qty) {
    GetObject().SetActive(true);
    if (currencyIcon) {
        currencyIcon->GetObject().SetActive(type == LevelRewardType::Currency);
        currencyIcon->sprite = sprite;
    }
    if (itemIcon) {
        itemIcon->GetObject().SetActive(type == LevelRewardType::Car);
        itemIcon->sprite = sprite;
    }
    // A slot that showed a plate at one level-up may show coins or a car at the next.
    SetActive(levelPlates, type == LevelRewardType::Plate);
    if (currencyText) currencyText->SetText(qty);
}

void LevelSlot::Disable() {
    GetObject().SetActive(false);
}
