#pragma once

enum class Ease {
    // clang-format off
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    // clang-format on
};

/// Shapes a progress of 0 to 1. The ends stay; the back and elastic curves overshoot in between.
float Eased(Ease ease, float progress);
