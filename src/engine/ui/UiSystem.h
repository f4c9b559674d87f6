#pragma once

#include "engine/math/Vector.h"

class Object;

namespace ui {

/// Hands this frame's touches and typing to the widgets. The application does this before the updates.
void ProcessInput();

/// Lays out every visible canvas. The application does this at the end of each frame; call it to read sizes sooner.
void LayOut();

/// Has the renderer draw the canvases over each picture. The application does this as it starts.
void Start();

/// The topmost UI object that stops the pointer at a point of the screen.
Object* HitTest(Vec2 pixel);
inline bool IsOverUi(Vec2 pixel) {
    return HitTest(pixel) != nullptr;
}

/// Whether the touch with this id came down on the UI, and so is not meant for the world.
bool IsFingerOverUi(int finger);

}  // namespace ui
