#pragma once

#include <string>

#include "engine/input/Key.h"
#include "engine/math/Vector.h"

/// How the platform, or a test, reports what the devices do. It all shows from the next frame on.
namespace input::feed {

void KeyDown(Key key);
void KeyUp(Key key);
void Text(std::string text);

/// Positions are window pixels, y up.
void FingerDown(int id, Vec2 position);
void FingerMove(int id, Vec2 position);
void FingerUp(int id);
void MouseMove(Vec2 position);
/// The right mouse button, which stands for two fingers while a twist is wanted.
void RightButton(bool down, Vec2 position);
void Wheel(float notches);

/// Sticks run from -1 to 1 with y up, triggers from 0 to 1.
void PadMove(PadAxis axis, float value);

/// Lets go of every key and finger, as when the window loses the focus.
void ReleaseAll();

/// Applies what was reported. The application does this at the start of each frame.
void BeginFrame();

}  // namespace input::feed
