/*
 * Sorts plots of ground into a grid of square cells, so that a query measures only the plots
 * listed in one cell. `Add` lists a plot in each cell that its extent, widened by `kMaxMargin`,
 * reaches. `Covers` can then look in the point's own cell alone, and `Overlaps` asks it about a
 * lattice of points.
 */
#include "content/maps/ground/PlotIndex.h"

#include <algorithm>

#include "content/maps/ground/Path.h"

namespace maps {
namespace {

constexpr float kCellSize = 48.f;
/// Overlaps are looked for at points this far apart, which is less than the width of any road.
constexpr float kProbeStep = 7.f;

}  // namespace

Plot Plot::Under(const Pose& pose, Vec2 size) {
    return {OnGround(pose.position), OnGround(pose.Forward()), size};
}

// Beside a 10 by 20 plot with square corners, a point 8 across from the centre has `pastSide` 3
// and `pastEnd` -10, which gives 3; the centre itself gives -5.
float Plot::DistanceTo(Vec2 point) const {
    const Vec2 offset = point - centre;
    const float pastSide = std::abs(math::Dot(offset, Right())) - size.x / 2.f + cornerRadius;
    const float pastEnd = std::abs(math::Dot(offset, forward)) - size.y / 2.f + cornerRadius;
    return math::Length(Vec2(std::max(pastSide, 0.f), std::max(pastEnd, 0.f))) +
           std::min(std::max(pastSide, pastEnd), 0.f) - cornerRadius;
}

Rect Plot::Extent() const {
    return Rect::FromCenter(centre, glm::abs(Right()) * size.x + glm::abs(forward) * size.y);
}

// `cells` is sized from `cellCount`, which must stay declared before it.
PlotIndex::PlotIndex(const Rect& area)
    : area(area), cellCount(Vec2i(area.Size() / kCellSize) + 1), cells(cellCount.x * cellCount.y) {}

void PlotIndex::Add(const Plot& plot) {
    const Rect reach = plot.Extent().Expanded(kMaxMargin);
    const Vec2i low = CellOf(reach.Min());
    const Vec2i high = CellOf(reach.Max());
    for (int y = low.y; y <= high.y; ++y) {
        for (int x = low.x; x <= high.x; ++x) cells[y * cellCount.x + x].push_back(static_cast<int>(plots.size()));
    }
    plots.push_back(plot);
}

// A margin above `kMaxMargin` can miss plots that are listed only in other cells.
bool PlotIndex::Covers(Vec2 point, float margin, int owner) const {
    const Vec2i cell = CellOf(point);
    return std::ranges::any_of(cells[cell.y * cellCount.x + cell.x], [&](int index) {
        const Plot& plot = plots[index];
        return (owner == Plot::kNoOwner || plot.owner != owner) && plot.DistanceTo(point) < margin;
    });
}

bool PlotIndex::Overlaps(const Plot& plot) const {
    // A side of 20 m takes 3 steps of 6.7 m.
    const Vec2i steps = Vec2i(plot.size / kProbeStep) + 1;
    for (int y = 0; y <= steps.y; ++y) {
        for (int x = 0; x <= steps.x; ++x) {
            if (Covers(plot.PointAt((Vec2(x, y) / Vec2(steps) - 0.5f) * plot.size))) return true;
        }
    }
    return false;
}

// Clamping puts places outside the area into the rim's cells, for plots and queries alike.
Vec2i PlotIndex::CellOf(Vec2 point) const {
    return {math::ClampInt(static_cast<int>((point.x - area.x) / kCellSize), 0, cellCount.x - 1),
            math::ClampInt(static_cast<int>((point.y - area.y) / kCellSize), 0, cellCount.y - 1)};
}

}  // namespace maps
