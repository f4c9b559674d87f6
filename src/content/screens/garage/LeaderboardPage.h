#pragma once

struct GarageLayout;

/// The leaderboard page and its shortcut: the boards by period and category, the podium, the list and the
/// countdowns to the next resets.
void BuildLeaderboardPage(GarageLayout& garage);
