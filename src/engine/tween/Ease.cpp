/*
 * Maps a progress to a curve value by using the Ease value as an index into a table of glm
 * functions.
 */
#include "engine/tween/Ease.h"

#include <glm/gtx/easing.hpp>

float Eased(Ease ease, float progress) {
    // Makes the ends exact, and keeps values outside 0 to 1 away from the glm functions, which
    // expect that range.
    if (progress <= 0) return 0;
    if (progress >= 1) return 1;

    using Curve = float (*)(const float&);
    static constexpr Curve kCurves[] = {
        // clang-format off
        glm::linearInterpolation,
        glm::sineEaseIn, glm::sineEaseOut, glm::sineEaseInOut,
        glm::quadraticEaseIn, glm::quadraticEaseOut, glm::quadraticEaseInOut,
        glm::cubicEaseIn, glm::cubicEaseOut, glm::cubicEaseInOut,
        glm::exponentialEaseIn, glm::exponentialEaseOut, glm::exponentialEaseInOut,
        glm::backEaseIn, glm::backEaseOut, glm::backEaseInOut,
        glm::elasticEaseIn, glm::elasticEaseOut, glm::elasticEaseInOut,
        glm::bounceEaseIn, glm::bounceEaseOut, glm::bounceEaseInOut,
        // clang-format on
    };
    // Catches a missing or extra curve, but not two in the wrong order: the table must follow the
    // enum.
    static_assert(std::size(kCurves) == static_cast<size_t>(Ease::InOutBounce) + 1);
    return kCurves[static_cast<size_t>(ease)](progress);
}
