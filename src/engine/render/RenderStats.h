#pragma once

/// What one frame sent to the graphics device, shadows and UI included.
struct RenderStats {
    int draws = 0;
    int triangles = 0;
};
