/*
 * Turns flat shapes into one shared run of vertices and indices, cut into batches that one draw
 * call can take. A shape's points are placed by the current transform and pushed as vertices; then
 * `BatchFor` picks or opens a batch, and the indices follow. That order matters, because a new
 * batch starts at the present end of the indices. Boxes carry their size, radius and edge width in
 * the vertices, in transformed units, while plain shapes carry a box too big to notice, so both
 * fit one vertex layout.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <limits>

namespace {

/// Square pixels. A plain shape this big is worth a draw call of its own, which spares it the texture look-ups.
constexpr float kLargeArea = 60'000.f;
/// A half size that puts the edge of a shape's box out of sight.
constexpr float kNoBox = 1e4f;
/// Where a quarter circle crosses the diagonal of its square, as a share of its radius.
constexpr float kHalfRoot2 = 0.70710678f;

// Goes round the rectangle, so that a fan from the first corner covers it. `AddQuad` relies on
// positions and texture coordinates coming out in the same order.
std::array<Vec2, 4> Corners(Vec2 low, Vec2 high) {
    return {low, Vec2(low.x, high.y), high, Vec2(high.x, low.y)};
}

}  // namespace

// `clipChanged` may stay set: with no batches left, `BatchFor` opens a new one anyway.
void DrawList::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
    clips.clear();
    hidesPicture = false;
    SetTransform(Vec2());
}

void DrawList::HideAllBeneath() {
    Clear();
    // Set after `Clear`, which resets it.
    hidesPicture = true;
}

void DrawList::SetTransform(Vec2 newOrigin, Vec2 newXAxis, Vec2 newYAxis) {
    origin = newOrigin;
    xAxis = newXAxis;
    yAxis = newYAxis;
}

void DrawList::SetTransform(const Mat4& matrix) {
    SetTransform(Vec2(matrix[3]), Vec2(matrix[0]), Vec2(matrix[1]));
}

// Stores the upright bounds of the four placed corners, so a turned rectangle clips by a larger
// one around it.
void DrawList::PushClip(const Rect& rect, float cornerRadius) {
    Vec2 low(std::numeric_limits<float>::max());
    Vec2 high = -low;
    for (const Vec2& corner : Corners(rect.Min(), rect.Max())) {
        low = glm::min(low, Place(corner));
        high = glm::max(high, Place(corner));
    }
    if (!clips.empty()) {
        low = glm::max(low, clips.back().rect.Min());
        // Held at or above `low`, so that clips that don't meet give an empty rectangle and not a
        // negative size: 120..150 inside 0..100 becomes 120..120.
        high = glm::max(low, glm::min(high, clips.back().rect.Max()));
    }
    const Vec2 size = high - low;
    clips.push_back(
        {{low.x, low.y, size.x, size.y}, std::min({cornerRadius * Scale(), size.x / 2.f, size.y / 2.f}), true});
    clipChanged = true;
}

void DrawList::PopClip() {
    if (!clips.empty()) clips.pop_back();
    clipChanged = true;
}

void DrawList::AddBox(const Box& box) {
    // A plain upright rectangle needs no edge work per pixel. A turned one goes on as a box, to
    // have its slanted edges smoothed.
    if (box.cornerRadius <= 0.f && box.outline <= 0.f && box.softness <= 0.f && !box.bottomColor && xAxis.y == 0.f) {
        AddQuad(box.rect, box.color, box.texture, box.uv);
        return;
    }
    // The geometry reaches past the rectangle by the outer half of the blur and one pixel, or the
    // soft edge would be cut off.
    const float margin = box.softness / 2.f + 1.f / Scale();
    const Vec2 low = box.rect.Min() - margin;
    const Vec2 high = box.rect.Max() + margin;
    // An outline leaves the middle of its box empty, which is spared the work of its pixels: the band is laid round a
    // hole that fits inside the inner edge, with room for the blur of that edge and a pixel besides.
    const Vec2 half = Vec2(box.rect.width, box.rect.height) / 2.f;
    const float inset = box.outline + std::max(box.softness, 1.f / Scale()) / 2.f + 1.f / Scale();
    const float innerRadius = std::max(std::min({box.cornerRadius, half.x, half.y}) - inset, 0.f);
    // The hole's corners touch the rounded inner edge on its diagonal. For a 200 by 100 box with
    // radius 20, outline 4, no softness and scale 1, the inset is 5.5 and the inner radius 14.5,
    // so the hole's half size is about 95.75 less 5.5, that is 90.25 by 40.25.
    const Vec2 hole = half - inset - innerRadius * (1.f - kHalfRoot2);
    if (box.outline <= 0.f || hole.x <= 0.f || hole.y <= 0.f) {
        AddBoxPart(box, Corners(low, high));
        return;
    }
    const Vec2 centre = box.rect.Min() + half;
    const Vec2 holeLow = centre - hole;
    const Vec2 holeHigh = centre + hole;
    // The strips below and above take the full width, and the two at the sides fill the height
    // between them. They meet without overlapping, so a see-through outline isn't blended twice.
    AddBoxPart(box, Corners(low, {high.x, holeLow.y}));
    AddBoxPart(box, Corners({low.x, holeHigh.y}, high));
    AddBoxPart(box, Corners({low.x, holeLow.y}, {holeLow.x, holeHigh.y}));
    AddBoxPart(box, Corners({holeHigh.x, holeLow.y}, {high.x, holeHigh.y}));
}

void DrawList::AddBoxPart(const Box& box, std::span<const Vec2> polygon) {
    // Also keeps the division for `share` away from zero.
    if (box.rect.width <= 0.f || box.rect.height <= 0.f) return;
    const Vec2 half = Vec2(box.rect.width, box.rect.height) / 2.f;
    const Vec2 centre = box.rect.Min() + half;
    const float scale = Scale();
    const Vec4 style(std::min({box.cornerRadius, half.x, half.y}) * scale, box.outline * scale,
                     std::max(box.softness * scale, 1.f), box.texture ? 1.f : 0.f);

    const auto first = static_cast<uint32_t>(vertices.size());
    for (const Vec2& point : polygon) {
        // 0 at the bottom left and 1 at the top right of the rectangle. Points in the margin fall
        // slightly outside that range, which keeps the texture in line with the rectangle. At
        // three quarters of the height, a fade is 75% `color`.
        const Vec2 share = (point - box.rect.Min()) / (2.f * half);
        const Color color = box.bottomColor ? math::Lerp(*box.bottomColor, box.color, share.y) : box.color;
        vertices.push_back({Place(point), glm::mix(box.uv.Min(), box.uv.Max(), share), Pixel::From(color),
                            Vec4(point - centre, half) * scale, style});
    }
    CloseFan(first, box.texture, true);
}

void DrawList::AddQuad(const Rect& rect, const Color& color, const Texture* texture, const Rect& uv) {
    const auto corners = Corners(rect.Min(), rect.Max());
    const auto uvs = Corners(uv.Min(), uv.Max());
    const Point points[] = {{corners[0], uvs[0], color},
                            {corners[1], uvs[1], color},
                            {corners[2], uvs[2], color},
                            {corners[3], uvs[3], color}};
    AddPolygon(points, texture);
}

void DrawList::AddPolygon(std::span<const Point> points, const Texture* texture) {
    const auto first = static_cast<uint32_t>(vertices.size());
    AddPoints(points, texture);
    CloseFan(first, texture, false);
}

void DrawList::AddTriangles(std::span<const Point> points, std::span<const uint32_t> corners, const Texture* texture) {
    const auto first = static_cast<uint32_t>(vertices.size());
    AddPoints(points, texture);
    // Before the indices are pushed, since a new batch notes where they begin.
    BatchFor(texture, false).indexCount += corners.size();
    for (const uint32_t corner : corners) indices.push_back(first + corner);
}

void DrawList::AddLine(Vec2 from, Vec2 to, float width, const Color& color) {
    const float length = glm::distance(from, to);
    if (length <= 0.f) return;
    const Vec2 along = (to - from) / length;
    const std::array previous{origin, xAxis, yAxis};
    // The arguments are worked out under the old transform before any of it is replaced. Taking
    // `origin` off leaves a pure direction, so the line follows whatever turn or scale was set.
    SetTransform(Place(from), Place(along) - origin, Place({-along.y, along.x}) - origin);
    // The box reaches half a width past both ends, and its radius is cut to half the width, which
    // gives round caps: length 10 and width 4 make a 14 by 4 pill.
    AddBox({.rect = {-width / 2.f, -width / 2.f, length + width, width}, .color = color, .cornerRadius = width});
    SetTransform(previous[0], previous[1], previous[2]);
}

float DrawList::Scale() const {
    // The longer axis counts. The floor keeps `1 / Scale()` finite when both axes are zero.
    return std::max({glm::length(xAxis), glm::length(yAxis), 1e-6f});
}

void DrawList::AddPoints(std::span<const Point> points, const Texture* texture) {
    for (const Point& point : points) {
        vertices.push_back({Place(point.position), point.uv, Pixel::From(point.color), Vec4(0.f, 0.f, kNoBox, kNoBox),
                            Vec4(0.f, 0.f, 1.f, texture ? 1.f : 0.f)});
    }
}

DrawList::Batch& DrawList::BatchFor(const Texture* texture, bool large) {
    // Small shapes with and without a texture can share a batch, as the vertices say whether the
    // texture applies. Plain, picture A, plain, picture B makes two batches: the first three
    // shapes, then B.
    const bool fits = !batches.empty() && !clipChanged && batches.back().large == large &&
                      (batches.back().texture == texture || (!large && (!texture || !batches.back().texture)));
    if (!fits) {
        batches.push_back({.clip = clips.empty() ? Clip{} : clips.back(),
                           .large = large,
                           .firstIndex = static_cast<uint32_t>(indices.size())});
        clipChanged = false;
    }
    if (texture) batches.back().texture = texture;
    return batches.back();
}

void DrawList::CloseFan(uint32_t first, const Texture* texture, bool isBox) {
    const auto end = static_cast<uint32_t>(vertices.size());
    if (end - first < 3) return;
    const Vec2 diagonal = vertices[first + 2].position - vertices[first].position;
    // The first and third points stand for the shape's extent: 300 by 200 is exactly the limit and
    // stays small, 300 by 201 is large.
    Batch& batch = BatchFor(texture, !texture && std::abs(diagonal.x * diagonal.y) > kLargeArea);
    batch.hasBoxes |= isBox;
    // Must match the number of indices pushed below: four points give two triangles, 0 1 2 and 0 2
    // 3, so six.
    batch.indexCount += (end - first - 2) * 3;
    for (uint32_t i = first + 2; i < end; ++i) indices.insert(indices.end(), {first, i - 1, i});
}
