#pragma once

#include <cmath>
#include <optional>

/// The value that an element of a HUD last showed, so that it is rewritten only for a change that can be seen.
class ShownValue {
public:
    /// Whether `value` is the first, or further than `threshold` from the one shown. It is then the one shown.
    bool Changes(float value, float threshold = 0.f) {
        if (shown && std::abs(value - *shown) <= threshold) return false;
        shown = value;
        return true;
    }

private:
    std::optional<float> shown;
};
