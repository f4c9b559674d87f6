#pragma once

struct GarageLayout;

/// The level-up panel, and the component on the main menu that grants the levels reached.
void BuildLevels(GarageLayout& garage);
