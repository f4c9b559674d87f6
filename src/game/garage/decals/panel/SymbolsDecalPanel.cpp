/*
 * Collects the page's slots: the ready-made one stands for picture 0, so five pictures add four
 * from the template.
 */
#include "game/garage/decals/panel/SymbolsDecalPanel.h"

#include "engine/scene/Object.h"
#include "game/garage/decals/DecalSelectManager.h"

void SymbolsDecalPanel::OnStart() {
    if (!uiSlot || !decalSlotParent) return;
    if (DecalSlot* first = uiSlot->Get<DecalSlot>()) _decalSlots.emplace_back(first);
    if (!slotTemplate) return;
    for (int i = 1; i < std::ssize(decalsForUI); ++i) _decalSlots.emplace_back(&slotTemplate(*decalSlotParent, i));
}
