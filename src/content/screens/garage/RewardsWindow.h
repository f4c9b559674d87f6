#pragma once

struct GarageLayout;

/// The rewards window over the main menu, with its seven-day reward page, and the menu's Rewards shortcut with its dot.
void BuildRewardsWindow(GarageLayout& garage);
