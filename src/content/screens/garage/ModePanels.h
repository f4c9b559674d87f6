#pragma once

struct GarageLayout;

/// The way from Play to an offline drive: the choice of mode, of challenge and of map.
void BuildModePanels(GarageLayout& garage);
