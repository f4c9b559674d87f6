/*
 * Decides whether a rim button belongs to a car and switches its lock, price, tick and outline to
 * the state the panel passes in.
 */
#include "game/garage/rims/RimUIButton.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"

bool RimUIButton::Fits(int car) const {
    return std::ranges::find(supportedCars, car) != supportedCars.end();
}

void RimUIButton::UpdateUI(bool unlocked, bool selected) {
    SetActive(lockImage, !unlocked);
    SetActive(priceBg, !unlocked);
    if (priceText) {
        SetActive(&priceText->GetObject(), !unlocked);
        if (!unlocked) priceText->SetText(std::to_string(price));
    }
    // The tick needs both, so a locked rim never shows as chosen.
    SetActive(selectTick, unlocked && selected);
}

void RimUIButton::ShowIOutLine(int rmId, RimCategory categry) {
    SetActive(outlineBg, rmId == rimId && categry == category);
}
