/*
 * Builds shapes as a cairo path and paints them onto an image surface held in memory. Shape calls
 * append to the context's one current path, which stays until a fill, stroke, erase or clip
 * consumes it. Transforms act on points as they are added, and on the brush and line width at the
 * moment of painting. Cairo keeps colours multiplied by their alpha, so pixels are converted on
 * the way in by `Draw` and on the way out by `ToImage`. Text takes the same way in: each glyph
 * becomes a small image for `Draw`.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <numbers>

#include <cairo.h>

#include "engine/text/FontFace.h"
#include "engine/text/TextBlock.h"

namespace {

constexpr double kTurn = 2. * std::numbers::pi;

// The 127 rounds to the nearest value: a channel of 201 at alpha 128 becomes 101, where plain
// division would give 100.
uint32_t Premultiply(Pixel pixel) {
    const auto scale = [&](uint32_t channel) { return (channel * pixel.a + 127) / 255; };
    return uint32_t{pixel.a} << 24 | scale(pixel.r) << 16 | scale(pixel.g) << 8 | scale(pixel.b);
}

// Undoes `Premultiply`: 101 at alpha 128 comes back as 201. At alpha 0 the colour is already lost
// and the division impossible, hence the early return.
Pixel Unpremultiply(uint32_t argb) {
    const uint32_t alpha = argb >> 24;
    if (alpha == 0) return {};
    const auto channel = [&](int shift) { return static_cast<uint8_t>((argb >> shift & 0xFF) * 255 / alpha); };
    return {channel(16), channel(8), channel(0), static_cast<uint8_t>(alpha)};
}

// A positive radius is what makes a brush radial; `to` is then ignored. The caller owns the
// pattern and must destroy it.
cairo_pattern_t* NewGradient(const Brush& brush) {
    const Vec2 from = brush.from;
    if (brush.radius > 0.f) return cairo_pattern_create_radial(from.x, from.y, 0., from.x, from.y, brush.radius);
    return cairo_pattern_create_linear(from.x, from.y, brush.to.x, brush.to.y);
}

}  // namespace

// The colour given first is only a placeholder that the stops replace. `Use` goes by their number,
// so a single stop paints a flat colour.
Brush Brush::Linear(Vec2 from, Vec2 to, std::vector<Stop> stops) {
    Brush brush{Color{}};
    brush.stops = std::move(stops);
    brush.from = from;
    brush.to = to;
    return brush;
}

Brush Brush::Radial(Vec2 centre, float radius, std::vector<Stop> stops) {
    Brush brush = Linear(centre, centre, std::move(stops));
    brush.radius = radius;
    return brush;
}

Painter::Painter(int width, int height, const Color& background) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    context = cairo_create(surface);
    // The context holds its own reference to the surface, so after this it is the sole owner and
    // destroying it in the destructor frees both.
    cairo_surface_destroy(surface);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
    Use(background);
    cairo_paint(context);
}

Painter::~Painter() {
    cairo_destroy(context);
}

Painter& Painter::Box(float x, float y, float width, float height, float cornerRadius) {
    // At most half the shorter side, so that opposite corners do not overlap: a box of 100 by 20
    // with a corner radius of 30 gets 10, and its ends become half circles.
    const float radius = std::min({cornerRadius, width / 2.f, height / 2.f});
    if (radius <= 0.f) {
        cairo_rectangle(context, x, y, width, height);
        return *this;
    }
    // Without a new sub-path the first arc would be joined by a line to wherever the path last
    // ended. Between the arcs that same joining line is wanted: it draws the straight sides.
    cairo_new_sub_path(context);
    Arc({x + width - radius, y + radius}, radius, -90.f, 0.f);
    Arc({x + width - radius, y + height - radius}, radius, 0.f, 90.f);
    Arc({x + radius, y + height - radius}, radius, 90.f, 180.f);
    Arc({x + radius, y + radius}, radius, 180.f, 270.f);
    return Close();
}

Painter& Painter::Ellipse(Vec2 centre, Vec2 radii) {
    // A scale of zero cannot be inverted and would put the context into an error state that stops
    // all later drawing.
    if (radii.x <= 0.f || radii.y <= 0.f) return *this;
    // The path keeps its points as transformed when they were added, and restoring the state does
    // not touch it. The unit circle thus stays an ellipse after `Pop`, and a later stroke has an
    // even width all round.
    Push().Translate(centre).Scale(radii);
    cairo_new_sub_path(context);
    cairo_arc(context, 0., 0., 1., 0., kTurn);
    return Close().Pop();
}

Painter& Painter::Polygon(std::span<const Vec2> points) {
    // With no current point, the first `LineTo` only sets the start.
    cairo_new_sub_path(context);
    for (const Vec2& point : points) LineTo(point);
    return Close();
}

Painter& Painter::MoveTo(Vec2 point) {
    cairo_move_to(context, point.x, point.y);
    return *this;
}

Painter& Painter::LineTo(Vec2 point) {
    cairo_line_to(context, point.x, point.y);
    return *this;
}

Painter& Painter::CurveTo(Vec2 control1, Vec2 control2, Vec2 point) {
    cairo_curve_to(context, control1.x, control1.y, control2.x, control2.y, point.x, point.y);
    return *this;
}

Painter& Painter::Arc(Vec2 centre, float radius, float fromAngle, float toAngle) {
    // `cairo_arc` adds whole turns to an end angle that is less than the start: from 90 to 0 it
    // would sweep 270 degrees forwards. The negative variant goes 90 degrees back instead.
    const auto arc = toAngle >= fromAngle ? cairo_arc : cairo_arc_negative;
    arc(context, centre.x, centre.y, radius, glm::radians(fromAngle), glm::radians(toAngle));
    return *this;
}

Painter& Painter::Close() {
    cairo_close_path(context);
    return *this;
}

Painter& Painter::Fill(const Brush& brush) {
    Use(brush);
    cairo_fill(context);
    return *this;
}

Painter& Painter::Stroke(const Brush& brush, float width) {
    Use(brush);
    // The width is measured in the units in force at the stroke, so under `Scale` by 2 a width of
    // 3 covers 6 pixels.
    cairo_set_line_width(context, width);
    cairo_stroke(context);
    return *this;
}

Painter& Painter::Erase() {
    cairo_set_operator(context, CAIRO_OPERATOR_CLEAR);
    cairo_fill(context);
    // The operator stays set in the context, so it must go back or later fills would erase too.
    cairo_set_operator(context, CAIRO_OPERATOR_OVER);
    return *this;
}

Painter& Painter::Clip() {
    // Narrows the clip already in force; only a `Pop` to an earlier `Push` widens it again.
    cairo_clip(context);
    return *this;
}

Painter& Painter::Text(std::string_view text, const Rect& box, const Color& color) {
    // How far the baseline lies below the middle of a line, in em.
    constexpr float kLatinDrop = 0.36f;
    constexpr float kArabicDrop = 0.24f;
    const TextBlock block(text, {.typeface = Typeface::Title});
    // Text without width would divide by zero in the next step.
    if (block.NaturalWidth() <= 0.f) return *this;
    const TextBlock::Line& line = block.Paragraphs().front();
    // Widths are in em, so this is pixels per em: text 8 em wide in a box of 200 by 50 gets
    // min(50, 25) = 25.
    const float size = std::min(box.height, box.width / block.NaturalWidth());
    Vec2 pen = box.Center() + Vec2(-line.width / 2.f, block.HasArabic() ? kArabicDrop : kLatinDrop) * size;
    for (const shaper::Glyph& glyph : line.glyphs) {
        // Glyph offsets count upwards while the picture's y counts downwards, hence the sign.
        const Vec2 place = pen + Vec2(glyph.offsetX, -glyph.offsetY) * size;
        const Vec2 whole = glm::floor(place);
        // The fraction of x goes into the rasterizing and the bitmap lands on a whole pixel, so
        // that without a scale or turn in force it is not resampled and blurred.
        const GlyphBitmap bitmap = FontFace::Get(glyph.face).Rasterize(glyph.id, size, place.x - whole.x);
        Image ink(bitmap.width, bitmap.height);
        std::ranges::transform(bitmap.coverage, ink.Pixels().begin(),
                               [&](uint8_t cover) { return Pixel::From(color.WithAlpha(color.a * cover / 255.f)); });
        Draw(ink, whole.x + bitmap.left, whole.y - bitmap.top, bitmap.width, bitmap.height);
        pen.x += glyph.advance * size;
    }
    return *this;
}

Painter& Painter::Draw(const Image& image, float x, float y, float width, float height) {
    // Also passes over glyphs without pixels, and keeps a zero scale from the context.
    if (image.Pixels().empty() || width == 0.f || height == 0.f) return *this;
    cairo_surface_t* source = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.Width(), image.Height());
    auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(source));
    // Written as one run, which relies on rows of this format having no padding: four bytes for
    // each pixel.
    std::ranges::transform(image.Pixels(), data, Premultiply);
    // Cairo must be told of pixels written behind its back before it uses the surface.
    cairo_surface_mark_dirty(source);

    Push().Translate({x, y}).Scale(Vec2(width, height) / Vec2(image.Width(), image.Height()));
    // The source is fixed to the transform in force now, so the move and scale must come first.
    cairo_set_source_surface(context, source, 0., 0.);
    cairo_paint(context);
    // The context still holds the source until `Pop` restores the earlier one.
    cairo_surface_destroy(source);
    return Pop();
}

Painter& Painter::Push() {
    cairo_save(context);
    return *this;
}

Painter& Painter::Pop() {
    cairo_restore(context);
    return *this;
}

Painter& Painter::Translate(Vec2 offset) {
    cairo_translate(context, offset.x, offset.y);
    return *this;
}

Painter& Painter::Rotate(float angle) {
    cairo_rotate(context, glm::radians(angle));
    return *this;
}

Painter& Painter::Scale(Vec2 factor) {
    cairo_scale(context, factor.x, factor.y);
    return *this;
}

Image Painter::ToImage() const {
    cairo_surface_t* surface = cairo_get_target(context);
    // Finishes any pending drawing, so that the memory read below is up to date.
    cairo_surface_flush(surface);
    Image image(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    const auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface));
    std::ranges::transform(std::span(data, image.Pixels().size()), image.Pixels().begin(), Unpremultiply);
    return image;
}

void Painter::Use(const Brush& brush) {
    if (brush.stops.size() == 1) {
        const Color& color = brush.stops[0].color;
        cairo_set_source_rgba(context, color.r, color.g, color.b, color.a);
        return;
    }
    // The gradient's points are taken in the transform in force when painting, not the one in
    // which the shapes were added.
    cairo_pattern_t* gradient = NewGradient(brush);
    for (const auto& [position, color] : brush.stops) {
        cairo_pattern_add_color_stop_rgba(gradient, position, color.r, color.g, color.b, color.a);
    }
    cairo_set_source(context, gradient);
    cairo_pattern_destroy(gradient);
}
