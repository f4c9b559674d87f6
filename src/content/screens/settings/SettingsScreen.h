#pragma once

struct GarageLayout;

/// The garage's settings page, with its four tabs and its two popups.
void BuildSettingsScreen(GarageLayout& garage);
