#pragma once

#include <functional>

#include "engine/scene/Component.h"

class DecalSlot;

/// Fills a category's grid with sticker slots the first time it shows, so that a garage builds only the categories
/// that the player opens.
class DecalCategorySlotPopulator : public Component {
public:
    /// Adds one slot below the object it is given.
    std::function<DecalSlot&(Object&)> slotTemplate;
    int targetSlotCount = 0;
    /// The decal that the first added slot shows; the next ones follow.
    int firstGeneratedDecalIndex = 0;
    bool populated = false;

    void Populate();

private:
    void OnEnable() override { Populate(); }
};
