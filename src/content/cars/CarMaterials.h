#pragma once

#include <array>

#include "engine/render/Material.h"

/// The materials that all cars share. Copy one before changing it.
struct CarMaterials {
    static const CarMaterials& Get();
    static MaterialPtr Paint(const Color& color);

    CarMaterials();

    MaterialPtr trim;
    MaterialPtr chrome;
    MaterialPtr glass;
    /// For a car without a cabin.
    MaterialPtr darkGlass;
    /// One for each `CarLamp`.
    std::array<MaterialPtr, 5> lamps;
    MaterialPtr rubber;
    MaterialPtr alloy;
    /// Brake discs: plain, and drilled for the sport brakes.
    MaterialPtr oldDisc;
    MaterialPtr sportDisc;
    MaterialPtr cloth;
    MaterialPtr dials;
    MaterialPtr needle;
    MaterialPtr plate;
    MaterialPtr redPlate;
    MaterialPtr shadow;
};
