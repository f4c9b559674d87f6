#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Key.h"
#include "engine/math/Vector.h"
#include "support/FrameStepper.h"

class Object;

/// Works the UI as a player does, with real touches and keys.
///
/// A target is an object's name, a label's shown text or its string key; "Settings/Back" looks for "Back" anywhere
/// below an object named "Settings". Touching one that is missing, covered, disabled or off screen throws.
class UiDriver : public FrameStepper {
public:
    UiDriver& Tap(std::string_view target);
    UiDriver& TapAt(Vec2 pixel);

    /// Holds a finger on the target, until `Release`. Several can be held at once.
    UiDriver& Press(std::string_view target);
    UiDriver& Release(std::string_view target);

    /// Drags from one point of the target to another, both as fractions of its rectangle, y up.
    UiDriver& Drag(std::string_view target, Vec2 from, Vec2 to, int frames = 10);

    /// Turns the wheel over the target's list until the target is in view.
    UiDriver& ScrollTo(std::string_view target);

    /// Taps an input field, erases what it holds and types `text`.
    UiDriver& Type(std::string_view field, std::string text);
    UiDriver& Stroke(Key key);

    /// Whether the target is shown: active, on screen, not masked and not faded out.
    bool Sees(std::string_view target);

    /// Steps until `Sees(target)`.
    UiDriver& AwaitSight(std::string_view target, double limit = 30);

    /// Whether a tap on the target would reach it, and it is enabled.
    bool CanTap(std::string_view target);

    /// The text of the first label in a shown target.
    std::string TextOf(std::string_view target);

    /// Shown labels that overflow their box or lack a glyph.
    std::vector<std::string> TextFaults();

    /// What each shown label reads, by the path of its object.
    std::vector<std::pair<std::string, std::string>> ShownTexts();

private:
    Object& FindShown(std::string_view target);
    Object& FindTouchable(std::string_view target);

    /// The target that each finger holds; empty for a lifted one.
    std::vector<std::string> held;
};
