#pragma once

struct GarageLayout;

/// The garage's canvas with its layers, the main menu and the top bar. It comes before every other garage builder.
void BuildMainMenu(GarageLayout& garage);
