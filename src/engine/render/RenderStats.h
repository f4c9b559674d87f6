#pragma once

#include <array>
#include <string_view>

/// The parts of a frame's drawing. `Other` is the rest of it, such as the UI's layout; `Targets` are the pictures drawn
/// into render textures, `Overlay` the UI drawn over the screen, `Finish` the 3D picture scaled up to it.
enum class DrawStage { Other, Shadows, Solid, Sky, Blended, Targets, Overlay, Finish };
inline constexpr int kDrawStages = 8;
inline constexpr std::array<std::string_view, kDrawStages> kDrawStageNames = {
    "other", "shadows", "solid", "sky", "blended", "targets", "overlay", "finish"};

/// What one frame sent to the graphics device, shadows and UI included, and what it cost the drawing thread.
struct RenderStats {
    struct Stage {
        int draws = 0;
        int triangles = 0;
        double seconds = 0;  ///< of the drawing thread's processor time, the driver's work on it included
    };

    int draws = 0;
    int triangles = 0;
    std::array<Stage, kDrawStages> stages{};

    const Stage& Of(DrawStage stage) const { return stages[static_cast<int>(stage)]; }
};
