#include "engine/render/OcclusionMap.h"

#include <algorithm>

namespace {

/// m: a box or a bounds that comes closer to the eye than this is never taken to hide or to be hidden.
constexpr float kNearest = 1.f;
/// How much deeper than a box's front a bounds must lie to count as behind it: a metre and a fiftieth of the depth,
/// for what a surface is pulled forward by its depth offset.
constexpr float kSlack = 1.f;
constexpr float kSlackShare = 0.02f;

/// The view's depth, as the clip coordinates' w.
float DepthOf(const Mat4& viewProjection, Vec3 point) {
    return viewProjection[0][3] * point.x + viewProjection[1][3] * point.y + viewProjection[2][3] * point.z +
           viewProjection[3][3];
}

}  // namespace

OcclusionMap::OcclusionMap(const Mat4& viewProjection, Vec3 eye)
    : viewProjection(viewProjection),
      eye(eye),
      depths(static_cast<size_t>(kColumns * kRows), math::kInfinity),
      entries(static_cast<size_t>((kColumns + 1) * (kRows + 1))) {
    // The way to a point of one metre's depth changes evenly across the picture.
    const Mat4 toWorld = glm::inverse(viewProjection);
    const Vec3 along(viewProjection[0][3], viewProjection[1][3], viewProjection[2][3]);
    const auto wayTo = [&](Vec2 corner) {
        const Vec4 far = toWorld * Vec4(corner, 1.f, 1.f);
        const Vec3 way = Vec3(far) / far.w - eye;
        return way / glm::dot(along, way);
    };
    const Vec3 first = wayTo({-1.f, -1.f});
    const Vec3 acrossColumn = (wayTo({1.f, -1.f}) - first) / static_cast<float>(kColumns);
    const Vec3 acrossRow = (wayTo({-1.f, 1.f}) - first) / static_cast<float>(kRows);
    rays.reserve(entries.size());
    for (int row = 0; row <= kRows; ++row) {
        for (int column = 0; column <= kColumns; ++column)
            rays.push_back(first + static_cast<float>(column) * acrossColumn + static_cast<float>(row) * acrossRow);
    }
}

std::optional<OcclusionMap::Extent> OcclusionMap::Project(std::span<const Vec3> points) const {
    Extent extent;
    for (const Vec3& point : points) {
        const Vec4 clip = viewProjection * Vec4(point, 1.f);
        if (!(clip.w >= kNearest)) return std::nullopt;
        const Vec2 at = Vec2(clip) / clip.w;
        if (!std::isfinite(at.x) || !std::isfinite(at.y)) return std::nullopt;
        extent.min = glm::min(extent.min, at);
        extent.max = glm::max(extent.max, at);
        extent.nearest = std::min(extent.nearest, clip.w);
    }
    // From -1..1 to the grid's columns and rows.
    const Vec2 cells(kColumns, kRows);
    extent.min = glm::clamp((extent.min + 1.f) * 0.5f * cells, Vec2(-1.f), cells + 1.f);
    extent.max = glm::clamp((extent.max + 1.f) * 0.5f * cells, Vec2(-1.f), cells + 1.f);
    return extent;
}

void OcclusionMap::Add(const Mat4& box) {
    std::array<Vec3, 8> corners;
    for (size_t i = 0; i < corners.size(); ++i)
        corners[i] = Vec3(box * Vec4(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f, 1.f));
    const std::optional<Extent> extent = Project(corners);
    if (!extent) return;
    // The corners of the grid that lie inside the box's outline.
    const int firstColumn = std::max(static_cast<int>(std::ceil(extent->min.x)), 0);
    const int lastColumn = std::min(static_cast<int>(std::floor(extent->max.x)), kColumns);
    const int firstRow = std::max(static_cast<int>(std::ceil(extent->min.y)), 0);
    const int lastRow = std::min(static_cast<int>(std::floor(extent->max.y)), kRows);
    if (lastColumn <= firstColumn || lastRow <= firstRow) return;

    // Along a ray, the parameter of a point is its depth beyond the eye's, in the box's frame as in the world's.
    const Mat4 toBox = glm::inverse(box);
    const Vec3 origin(toBox * Vec4(eye, 1.f));
    const Mat3 turn(toBox);
    const float eyeDepth = DepthOf(viewProjection, eye);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const size_t corner = static_cast<size_t>(row * (kColumns + 1) + column);
            const Vec3 way = turn * rays[corner];
            float enter = -math::kInfinity;
            float leave = math::kInfinity;
            for (int axis = 0; axis < 3; ++axis) {
                if (way[axis] == 0.f) {
                    if (std::abs(origin[axis]) > 1.f) leave = -math::kInfinity;
                    continue;
                }
                const float a = (-1.f - origin[axis]) / way[axis];
                const float b = (1.f - origin[axis]) / way[axis];
                enter = std::max(enter, std::min(a, b));
                leave = std::min(leave, std::max(a, b));
            }
            entries[corner] = enter <= leave && enter > 0.f ? eyeDepth + enter : math::kInfinity;
        }
    }
    // The outline of a box seen in perspective is convex, and so is the depth of its front across it: a grid cell
    // whose four corners see the box lies inside the outline, and the box's front is nowhere deeper in it than at
    // one of those corners.
    for (int row = firstRow; row < lastRow; ++row) {
        for (int column = firstColumn; column < lastColumn; ++column) {
            const size_t corner = static_cast<size_t>(row * (kColumns + 1) + column);
            const float deepest = std::max(
                {entries[corner], entries[corner + 1], entries[corner + kColumns + 1], entries[corner + kColumns + 2]});
            if (deepest == math::kInfinity) continue;
            float& depth = DepthAt(column, row);
            depth = std::min(depth, deepest);
            empty = false;
        }
    }
}

bool OcclusionMap::Hides(const Bounds& bounds) const {
    if (empty || bounds.IsEmpty()) return false;
    const std::array<Vec3, 8> corners = bounds.Corners();
    const std::optional<Extent> extent = Project(corners);
    if (!extent) return false;
    const int firstColumn = std::max(static_cast<int>(std::floor(extent->min.x)), 0);
    const int lastColumn = std::min(static_cast<int>(std::ceil(extent->max.x)), kColumns);
    const int firstRow = std::max(static_cast<int>(std::floor(extent->min.y)), 0);
    const int lastRow = std::min(static_cast<int>(std::ceil(extent->max.y)), kRows);
    if (lastColumn <= firstColumn || lastRow <= firstRow) return false;
    const float behind = (extent->nearest - kSlack) / (1.f + kSlackShare);
    for (int row = firstRow; row < lastRow; ++row) {
        for (int column = firstColumn; column < lastColumn; ++column) {
            if (!(DepthAt(column, row) < behind)) return false;
        }
    }
    return true;
}
