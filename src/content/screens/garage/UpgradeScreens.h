#pragma once

struct GarageLayout;

/// The engine upgrade screens and their manager. Until the garage has its customization panels, the main menu's
/// customization button leads here.
void BuildUpgradeScreens(GarageLayout& garage);
