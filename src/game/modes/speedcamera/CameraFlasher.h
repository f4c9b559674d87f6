#pragma once

#include "engine/scene/Component.h"

class Picture;

/// The white flash of a speed camera over the whole screen. It runs on real time, so it ends in a pause too.
class CameraFlasher : public Component {
public:
    static constexpr float kPeakAlpha = 0.4f;
    static constexpr float kAfterglow = 0.25f;  ///< s after the fade before the next may start

    Ref<Picture> flashImage;     ///< its colour stays; only the alpha is driven
    float flashDuration = 0.1f;  ///< s of each half of the flash
    bool isFlashing = false;

    void ShowFlash();

private:
    Routine Flash();
    void SetAlpha(float alpha) const;
};
