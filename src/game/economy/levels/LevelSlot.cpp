/*
 * Shows one reward in a slot of the level-up panel, and draws a number plate when the reward is
 * one. Slots are reused, so Setup switches each part on or off by the reward's kind instead of
 * relying on what was visible before.
 */
#include "game/economy/levels/LevelSlot.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "game/economy/catalogue/NumberPlatesSO.h"
#include "game/playerdata/records/PlatesClass.h"

void LevelSlot::Setup(LevelRewardType type, const Sprite& sprite, const std::string& qty, const PlatesClass* plate) {
    GetObject().SetActive(true);
    if (currencyIcon) {
        currencyIcon->GetObject().SetActive(type == LevelRewardType::Currency);
        // Both icons receive the sprite, but at most one is active: this one for currency,
        // `itemIcon` for a car, neither for a plate.
        currencyIcon->sprite = sprite;
    }
    if (itemIcon) {
        itemIcon->GetObject().SetActive(type == LevelRewardType::Car);
        itemIcon->sprite = sprite;
    }
    // A slot that showed a plate at one level-up may show coins or a car at the next.
    SetActive(levelPlates, type == LevelRewardType::Plate);
    LevelPlates* picture = levelPlates ? levelPlates->Get<LevelPlates>() : nullptr;
    if (type == LevelRewardType::Plate && plate && picture) picture->Setup(*plate);
    // Set for every kind, so the empty text passed for a plate clears an earlier amount or car
    // name.
    if (currencyText) currencyText->SetText(qty);
}

void LevelSlot::Disable() {
    GetObject().SetActive(false);
}

void LevelPlates::Setup(const PlatesClass& plate) {
    GetObject().SetActive(true);
    if (englishNumbers) englishNumbers->SetText(plate.plateEnglishNumbers);
    if (englishText) englishText->SetText(plate.plateEnglishText);
    // Derived from the English numbers, so the two scripts cannot disagree; the Arabic text has a
    // field of its own.
    if (arabicNumbers) arabicNumbers->SetText(ArabicDigits(plate.plateEnglishNumbers));
    if (arabicText) arabicText->SetText(plate.plateArabicText);
}
