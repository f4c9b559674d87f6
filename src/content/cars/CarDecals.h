#pragma once

#include <vector>

#include "game/garage/decals/DecalSelectManager.h"

class DecalsTextureHolder;
struct CarParts;

namespace cars {

/// The stickers of data/garage/decals.json, painted when first shown.
void FillDecalLibrary(DecalsTextureHolder& library);

/// The first decal index of each category and how many it has, in category order.
struct DecalCategory {
    DecalType type;
    int first;
    int count;
};
const std::vector<DecalCategory>& DecalCategories();
std::vector<DecalPricing> DecalPrices();

/// Ten sticker and ten text projectors under the body, and what shows the car's stickers and texts on them.
void FitDecals(const CarParts& car, bool isGarage);

}  // namespace cars
