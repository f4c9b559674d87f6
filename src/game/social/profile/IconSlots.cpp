/*
 * Turns a press on a picker slot into a choice in ProfileUpdateHandler and shows the slot's tick.
 * SetupSlot gives the slot the index it reports; until then that index is -1.
 */
#include "game/social/profile/IconSlots.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Picture.h"
#include "engine/ui/widgets/Button.h"
#include "game/social/profile/ProfileUpdateHandler.h"

void AvatarIconSlot::OnStart() {
    if (auto* button = Get<Button>()) button->onClick.Add(*this, &AvatarIconSlot::SelectFlag);
}

void AvatarIconSlot::SetupSlot(Sprite picture, int index) {
    if (iconImage) iconImage->sprite = std::move(picture);
    _index = index;
}

void AvatarIconSlot::SelectFlag() {
    if (profileUpdateHandler) profileUpdateHandler->SelectAvatar(_index);
    // Ticked after the handler returns, so this slot ends with its tick on even if the handler
    // cleared the ticks.
    Select();
}

void AvatarIconSlot::Select() {
    SetActive(tickObject, true);
}

void AvatarIconSlot::UnSelect() {
    SetActive(tickObject, false);
}

// Replaces the base binding. SelectFlag is not virtual, so the base OnStart would report a
// country's index as an avatar.
void CountryIconSlot::OnStart() {
    if (auto* button = Get<Button>()) button->onClick.Add(*this, &CountryIconSlot::SelectFlag);
}

void CountryIconSlot::SetupSlot(std::string countryName, Sprite picture, int index) {
    AvatarIconSlot::SetupSlot(std::move(picture), index);
    _countryName = std::move(countryName);
}

void CountryIconSlot::SelectFlag() {
    if (profileUpdateHandler) profileUpdateHandler->SelectCountry(_index);
    Select();
}
