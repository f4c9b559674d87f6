#pragma once

#include <vector>

#include "engine/math/Pose.h"
#include "engine/math/Rect.h"

namespace maps {

/// A rounded rectangle of ground.
struct Plot {
    static constexpr int kNoOwner = -1;

    Vec2 centre;
    Vec2 forward{0.f, 1.f};
    Vec2 size;  ///< across and along
    float cornerRadius = 0.f;
    int owner = kNoOwner;

    /// Under something that stands at `pose`.
    static Plot Under(const Pose& pose, Vec2 size);

    Vec2 Right() const { return {forward.y, -forward.x}; }
    Vec2 PointAt(Vec2 local) const { return centre + Right() * local.x + forward * local.y; }
    /// Negative inside.
    float DistanceTo(Vec2 point) const;
    Rect Extent() const;
};

/// Finds the plots near a point quickly.
class PlotIndex {
public:
    /// Queries may reach this far, in metres.
    static constexpr float kMaxMargin = 24.f;

    explicit PlotIndex(const Rect& area);

    void Add(const Plot& plot);

    /// Whether a plot of another owner lies within `margin` of the point.
    bool Covers(Vec2 point, float margin = 0.f, int owner = Plot::kNoOwner) const;
    bool Overlaps(const Plot& plot) const;

private:
    Vec2i CellOf(Vec2 point) const;

    Rect area;
    Vec2i cellCount;
    std::vector<Plot> plots;
    std::vector<std::vector<int>> cells;
};

}  // namespace maps
