#pragma once

struct GarageLayout;

/// Customize on the main menu: the home with the car's statistics, the visual page and its editors, and the way to
/// the engine upgrades, all beside the car on the stand. After `BuildUpgradeScreens`.
void BuildCustomizationScreens(GarageLayout& garage);
