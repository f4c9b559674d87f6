#pragma once

struct HudSlots;

/// The online drive's people button with the room's fill, the list of players behind it and the banners of who came
/// and went, on the multiplayer root of the HUD.
void BuildPlayerListHud(const HudSlots& slots);
