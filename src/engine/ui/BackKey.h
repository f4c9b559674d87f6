#pragma once

class Button;

namespace ui {

/// The button that the back key presses: the last control marked `cancels` in drawing order that can be pressed, which
/// is the back, close or cancel control of the topmost panel or popup; failing that, one marked `cancelsLast`. Null
/// when that one is covered, so that the key never reaches behind a popup that has no such control.
Button* BackKeyTarget();

/// Presses `BackKeyTarget`, if any, as a tap does. `ProcessInput` calls it when Esc goes down.
void PressBackKey();

}  // namespace ui
