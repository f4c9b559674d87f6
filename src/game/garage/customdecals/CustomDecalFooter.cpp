/*
 * Fills the footer's slots with the saved text decals of the current car and deletes one when its
 * button is pressed. A refresh resets the slots and then hands each decal's thumbnail and delete
 * callback to the next slot. A click runs from the slot through that callback to the footer, which
 * has the manager delete the decal, refreshes and raises the text event.
 */
#include "game/garage/customdecals/CustomDecalFooter.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Picture.h"
#include "game/common/EventHandler.h"
#include "game/garage/customdecals/CustomDecalManager.h"
#include "game/playerdata/SavedData.h"

void CustomDecalFooterSlot::Setup(Sprite iconSprite, std::function<void()> deleting) {
    icon = std::move(iconSprite);
    onDelete = std::move(deleting);
    if (iconImage) {
        iconImage->sprite = icon;
        iconImage->GetObject().SetActive(true);
    }
    SetActive(deleteButton, true);
    GetObject().SetActive(true);
}

void CustomDecalFooterSlot::ResetSlot() {
    onDelete = nullptr;
    icon = {};
    if (iconImage) {
        iconImage->sprite = {};
        iconImage->GetObject().SetActive(false);
    }
    SetActive(deleteButton, false);
}

void CustomDecalFooterSlot::OnDeleteClicked() {
    // The callback deletes the decal and refreshes the footer, which resets this slot.
    if (std::function<void()> deleting = onDelete) deleting();
}

void CustomDecalFooter::OnEnable() {
    EventHandler::OnWindowTextChanged.Add(*this, &CustomDecalFooter::Refresh);
    // The refresh is put off because a slot's OnStart resets it and would blank a slot that was
    // already filled.
    CallAfter(0.0, [this] { Refresh(); });
}

void CustomDecalFooter::OnDisable() {
    EventHandler::OnWindowTextChanged.Remove(*this);
}

void CustomDecalFooter::Refresh() {
    if (!CustomDecalManager::Instance()) return;
    const PlayerData* player = SavedData::TryGetPlayerData();
    if (!player) return;
    const int carId = SavedData::Record().CurrentCar;
    for (const Ref<CustomDecalFooterSlot>& slot : slots) {
        if (slot) slot->ResetSlot();
    }
    int shown = 0;
    const int count = CustomDecalManager::GetDecalCount(carId);
    for (int i = 0; i < count && shown < std::ssize(slots); ++i) {
        // Deleted indices are skipped without using up a slot.
        if (!CustomDecalManager::HasSavedDecal(carId, i)) continue;
        if (CustomDecalFooterSlot* slot = slots[shown])
            slot->Setup(CustomDecalManager::GetSavedSnapshot(carId, i),
                        [this, carId, i] { OnDeleteClicked(carId, i); });
        ++shown;
    }
}

void CustomDecalFooter::OnDeleteClicked(int carId, int decalIndex) {
    if (CustomDecalManager* manager = CustomDecalManager::Instance()) manager->DeleteDecal(carId, decalIndex);
    Refresh();
    EventHandler::OnWindowTextChanged.Raise();
}
