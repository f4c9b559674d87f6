/*
 * Tops up a category's grid to its target number of slots, once.
 */
#include "game/garage/decals/panel/DecalCategorySlotPopulator.h"

#include "engine/scene/Object.h"
#include "game/garage/decals/DecalSelectManager.h"

void DecalCategorySlotPopulator::Populate() {
    Object& grid = GetObject();
    if (populated || grid.ChildCount() >= targetSlotCount) return;
    if (!slotTemplate) return Log::Warning("[DecalCategorySlotPopulator] Missing slot template on '{}'.", grid.name);
    const int before = grid.ChildCount();
    // The template must add a child to the grid on each call, or this loop would not end.
    while (grid.ChildCount() < targetSlotCount) {
        const int position = grid.ChildCount();
        DecalSlot& slot = slotTemplate(grid);
        slot.GetObject().name = fmt::format("Image ({0})", position);
        // With 3 slots present and first decal 20, the offset is 17: place 3 gives 20, place 4
        // gives 21.
        slot.SetIndexOffset(firstGeneratedDecalIndex - before);
    }
    populated = true;
}
