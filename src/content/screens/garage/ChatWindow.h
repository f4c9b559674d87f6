#pragma once

class Object;
struct GarageLayout;

/// The chat window over the garage's main menu, and its shortcut with the unread dot.
void BuildChat(GarageLayout& garage);

/// The chat window of a drive, over `canvas`, and the button that opens it. Gives the button's object.
Object& BuildDriveChat(Object& canvas);
