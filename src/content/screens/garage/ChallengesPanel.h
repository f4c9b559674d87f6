#pragma once

struct GarageLayout;

/// The hub's challenges page: three tabs, each with a list in `garage.challengeLists`.
void BuildChallengesPanel(GarageLayout& garage);
