#pragma once

#include <optional>

#include "engine/scene/Component.h"

/// The notice, the spinners and the splash's logo change little from one frame to the next: drawing them at the game's
/// full rate would only take the processor away from the loading, which goes on frame by frame. While one of these
/// lives, the game draws `kRate` frames a second; the last to go gives back the rate that was before the first.
class SlowDrawing {
public:
    static constexpr int kRate = 15;

    SlowDrawing();
    ~SlowDrawing();
    SlowDrawing(const SlowDrawing&) = delete;
    SlowDrawing& operator=(const SlowDrawing&) = delete;
};

/// Draws slowly while its object is active: for a screen that shows a still picture, and takes no typing.
class StillScreen : public Component {
private:
    void OnEnable() override { slowDrawing.emplace(); }
    void OnDisable() override { slowDrawing.reset(); }

    std::optional<SlowDrawing> slowDrawing;
};
