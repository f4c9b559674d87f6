#pragma once

struct HudSlots;

/// On the multiplayer root of the HUD: the room's fill, the microphone and speaker buttons, the people button with the
/// list of players behind it, and the banners of who came and went.
void BuildPlayerListHud(const HudSlots& slots);
