#pragma once

struct GarageLayout;

/// Adds the online managers to the garage, and the way into a room: the card on the mode screen, the mode picker, the
/// lobby with its dialogs, and the waiting room.
void BuildOnlineScreens(GarageLayout& garage);
