#pragma once

#include "engine/math/Vector.h"

/// The size of the window's picture, in pixels. Screen positions start at its bottom left corner.
namespace Screen {

int Width();
int Height();
Vec2 Size();
float Aspect();

/// The window calls this when it is resized; a game without a window takes whatever size it is given.
void SetSize(int width, int height);

struct Resolution {
    int width = 0;
    int height = 0;
    bool fullScreen = false;
};

/// The window is the player's, so a request is only recorded, for a port that owns the whole screen.
void RequestResolution(Resolution wanted);
Resolution RequestedResolution();

}  // namespace Screen
