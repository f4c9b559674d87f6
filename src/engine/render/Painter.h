#pragma once

#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Image.h"

/// What a shape is painted with: one colour or a gradient.
struct Brush {
    struct Stop {
        float position;  ///< 0..1
        Color color;
    };

    Brush(const Color& color) : stops{{0.f, color}} {}
    static Brush Linear(Vec2 from, Vec2 to, std::vector<Stop> stops);
    static Brush Radial(Vec2 centre, float radius, std::vector<Stop> stops);

    std::vector<Stop> stops;
    Vec2 from;
    Vec2 to;
    float radius = 0.f;
};

/// Paints smooth vector art into an image. Coordinates are pixels from the top left corner, angles are degrees,
/// clockwise. Add shapes, then fill or stroke them: `painter.Circle({32, 32}, 20).Fill(red)`.
class Painter {
public:
    Painter(int width, int height, const Color& background = Color::Clear());
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;
    ~Painter();

    Painter& Box(float x, float y, float width, float height, float cornerRadius = 0.f);
    Painter& Circle(Vec2 centre, float radius) { return Ellipse(centre, Vec2(radius)); }
    Painter& Ellipse(Vec2 centre, Vec2 radii);
    Painter& Polygon(std::span<const Vec2> points);
    Painter& Polygon(std::initializer_list<Vec2> points) { return Polygon({points.begin(), points.size()}); }
    Painter& Line(Vec2 from, Vec2 to) { return MoveTo(from).LineTo(to); }

    Painter& MoveTo(Vec2 point);
    Painter& LineTo(Vec2 point);
    Painter& CurveTo(Vec2 control1, Vec2 control2, Vec2 point);
    Painter& Arc(Vec2 centre, float radius, float fromAngle, float toAngle);
    Painter& Close();

    /// Each of these uses up the shapes added so far.
    Painter& Fill(const Brush& brush);
    Painter& Stroke(const Brush& brush, float width);
    Painter& Erase();
    Painter& Clip();

    /// One line of any script in the title typeface, as large as fits, centred in `box`.
    Painter& Text(std::string_view text, const Rect& box, const Color& color);
    Painter& Draw(const Image& image, float x, float y, float width, float height);

    /// `Pop` undoes the moves, turns, scales and clips since the matching `Push`.
    Painter& Push();
    Painter& Pop();
    Painter& Translate(Vec2 offset);
    Painter& Rotate(float angle);
    Painter& Scale(Vec2 factor);

    Image ToImage() const;

private:
    void Use(const Brush& brush);

    struct _cairo* context;
};
