#pragma once

#include <span>
#include <string>

#include "engine/input/Key.h"
#include "engine/math/Vector.h"

/// A finger on the screen. The left mouse button is one too.
struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended };

    static constexpr int kMouseId = -1;
    /// The two fingers that the right mouse button stands for while a twist is wanted; see `input::WantTwist`.
    static constexpr int kTwistIds[2] = {-2, -3};

    int id = 0;
    Phase phase = Phase::Began;
    Vec2 position;  ///< window pixels, y up
    Vec2 delta;     ///< since the last frame
};

/// The state of the devices in this frame.
namespace input {

/// While an input field has the keyboard, these three are false and keys move no axis.
bool IsHeld(Key key);
bool WasPressed(Key key);
bool WasReleased(Key key);
bool AnyHeld(std::span<const Key> keys);

/// A named axis, -1 to 1: "Horizontal", "Vertical", "Jump", "Fire1" to "Fire3". "Mouse X", "Mouse Y" and
/// "Mouse ScrollWheel" give a tenth of this frame's pixels or notches. An unknown name reads 0.
float RawAxis(std::string_view name);

/// The same, but keys ramp the axis instead of switching it.
float Axis(std::string_view name);

/// In the order they came down. A finger is `Began` for one frame and `Ended` for one later frame.
std::span<const Touch> Touches();

Vec2 MousePosition();

/// Notches turned in this frame; positive away from the player.
float Wheel();

/// While wanted, the right mouse button held stands for two fingers: one under the mouse and one mirrored about the
/// point where the button went down, so that circling the mouse twists them and moving it off spreads them.
void WantTwist(bool wanted);

/// Of the screen; 96 when the platform does not know.
float Dpi();
void SetDpi(float dotsPerInch);

/// For input fields: they take the keyboard, and then read its text and its key strokes, repeats included.
void SetTyping(bool typing);
bool IsTyping();
const std::string& TypedText();
std::span<const Key> KeyStrokes();
bool IsControlHeld();

}  // namespace input
