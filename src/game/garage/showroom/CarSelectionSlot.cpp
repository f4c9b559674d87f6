/*
 * Fills one card from the manager's catalogue, ownership and selection, and writes the level
 * caption of the unlock button in one of two languages.
 */
#include "game/garage/showroom/CarSelectionSlot.h"

#include "engine/core/Format.h"
#include "engine/core/Text.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "game/economy/catalogue/CarDefinition.h"
#include "game/garage/showroom/CarSelectionManager.h"

void CarSelectionSlot::Setup(const CarSelectionManager& manager, int index) {
    const CarDefinition* car = manager.GetCar(index);
    // A card whose index names no car is left as it was.
    if (!car) return;
    const bool owned = manager.IsCarOwned(index);
    // A car owned, if only for a rental, can be driven whatever its level.
    const bool available = car->unlocked || owned;
    // At most one price button shows, the one for the car's currency. Both are hidden when the car
    // is locked or already owned.
    SetActive(coinsButton, car->unlockedByCoins && available && !owned);
    SetActive(goldButton, !car->unlockedByCoins && available && !owned);
    // Both labels get the same figure, since only the button of the right currency is shown.
    if (coinsText) coinsText->SetText(Format::Grouped(car->unlockedByCoins ? car->coins : car->gold));
    if (goldText) goldText->SetText(Format::Grouped(car->unlockedByCoins ? car->coins : car->gold));
    if (unlockText) unlockText->SetText(Format::Grouped(car->xpLevel));
    SetActive(selectedIcon, available && index == manager.GetEquippedIndex());
    SetActive(previewIcon, index == manager.Index());
    SetActive(lockedIcon, !available);
}

void CarSelectionUnlockButton::SetNumber(std::string num) {
    number = std::move(num);
    // Only "en", in either case, picks English; other settings get the Arabic text.
    const bool english = Text::ToLower(Preferences::GetString("lang")) == "en";
    if (mainText) mainText->SetText((english ? englishText : arabicText) + " " + number);
}
