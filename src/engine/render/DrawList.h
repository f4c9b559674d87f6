#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Image.h"

class Texture;

/// Flat triangles in painting order, with y up: the UI, in window pixels or in the plane of a world canvas.
/// Textures are not owned, and must last until the list has been drawn.
class DrawList {
public:
    struct Point {
        Vec2 position;
        Vec2 uv;
        Color color;
    };

    /// A rectangle whose edge is worked out for each pixel, so it is smooth at any size.
    struct Box {
        Rect rect;
        Color color;
        float cornerRadius = 0.f;  ///< half the shorter side or more makes a pill or a disc
        float outline = 0.f;       ///< above 0, only a band this wide inside the edge is painted
        float softness = 0.f;      ///< the width of a blurred edge, for shadows and glows
        const Texture* texture = nullptr;
        Rect uv{0.f, 0.f, 1.f, 1.f};
        std::optional<Color> bottomColor;  ///< fades from `color` at the top to this
    };

    struct Vertex {
        Vec2 position;
        Vec2 uv;
        Pixel color;
        Vec4 box;    ///< the offset from the box's centre, and its half size
        Vec4 style;  ///< corner radius, outline, edge width, and 1 where the texture applies
    };

    struct Clip {
        Rect rect;
        float cornerRadius = 0.f;
        bool active = false;
    };

    /// A run of triangles that one draw call can take.
    struct Batch {
        const Texture* texture = nullptr;
        Clip clip;
        bool hasBoxes = false;
        bool large = false;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    /// Empties the list but keeps its memory.
    void Clear();

    /// Before a shape that covers the whole screen: drops what it would hide, the 3D picture included.
    void HideAllBeneath();
    bool HidesPicture() const { return hidesPicture; }

    /// Places all later shapes: their (0, 0) lands on `origin`, and their unit steps along the two axes.
    void SetTransform(Vec2 origin, Vec2 xAxis = {1.f, 0.f}, Vec2 yAxis = {0.f, 1.f});
    /// Takes the x and y of what `matrix` does to points at z = 0.
    void SetTransform(const Mat4& matrix);

    /// Until the matching `PopClip`, later shapes show only inside `rect` and the clips around it. The rectangle is
    /// placed by the current transform, but stays upright.
    void PushClip(const Rect& rect, float cornerRadius = 0.f);
    void PopClip();

    void AddBox(const Box& box);
    /// A rectangle with hard edges: a glyph, a picture or a plain fill.
    void AddQuad(const Rect& rect, const Color& color, const Texture* texture = nullptr,
                 const Rect& uv = {0.f, 0.f, 1.f, 1.f});
    /// A face that its first point can see all of.
    void AddPolygon(std::span<const Point> points, const Texture* texture = nullptr);
    void AddTriangles(std::span<const Point> points, std::span<const uint32_t> corners,
                      const Texture* texture = nullptr);
    /// Cuts `box` down to a face inside it, keeping its smooth edge: the filled part of a bar or of a ring.
    void AddBoxPart(const Box& box, std::span<const Vec2> polygon);
    void AddLine(Vec2 from, Vec2 to, float width, const Color& color);

    const std::vector<Vertex>& Vertices() const { return vertices; }
    const std::vector<uint32_t>& Indices() const { return indices; }
    const std::vector<Batch>& Batches() const { return batches; }

private:
    Vec2 Place(Vec2 point) const { return origin + xAxis * point.x + yAxis * point.y; }
    float Scale() const;
    void AddPoints(std::span<const Point> points, const Texture* texture);
    Batch& BatchFor(const Texture* texture, bool large);
    void CloseFan(uint32_t first, const Texture* texture, bool isBox);

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Batch> batches;
    std::vector<Clip> clips;
    bool clipChanged = false;
    bool hidesPicture = false;
    Vec2 origin;
    Vec2 xAxis{1.f, 0.f};
    Vec2 yAxis{0.f, 1.f};
};
