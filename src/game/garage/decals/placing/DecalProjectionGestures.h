#pragma once

#include "game/garage/decals/placing/SurfaceGestures.h"

class DecalProjector;

/// Places a sticker's preview by gestures: one finger moves it, two twist it and a pinch, or the mouse wheel, sizes it.
class DecalProjectionGestures : public SurfaceGestures {
public:
    /// A notch of the wheel spreads two fingers by this much of an inch.
    static constexpr float kInchesPerNotch = 0.1f;

    Ref<DecalProjector> projector;  ///< found on the preview when not set
    float pinchScaleMultiplier = 1.f;
    float minSize = 0.1f;  ///< m, of width and height
    float maxSize = 5.f;

protected:
    void Pinch(float before, float after) override;

private:
    void OnCreate() override;
    void OnLateUpdate() override;
};
