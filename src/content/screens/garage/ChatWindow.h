#pragma once

class Object;
struct GarageLayout;

/// The chat window over the garage's main menu, and its shortcut with the unread dot.
void BuildChat(GarageLayout& garage);

/// The chat of a drive, on a canvas of its own over the HUD: the button that opens the window, and the window. Gives
/// the canvas, which the drive shows online only.
Object& BuildDriveChat();
