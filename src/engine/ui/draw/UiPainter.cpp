/*
 * Walks the tree of elements and turns what their components paint into calls on the draw list.
 * The current transform, opacity, light, arc and visible area live in `state`, which `PaintTree`
 * saves for each element, so changes made in `BeginSubtree` reach the descendants but not the
 * siblings. Drawing calls apply that state, and snap to whole pixels where the canvas lies
 * straight on the screen.
 */
#include "engine/ui/draw/UiPainter.h"

#include "engine/render/Screen.h"
#include "engine/ui/UiComponent.h"
#include "engine/ui/draw/GlyphAtlas.h"

namespace {

constexpr float kCullMargin = 64.f;     // units; room for glows and overhanging glyphs
constexpr float kLargestGlyph = 400.f;  // px; larger ones are scaled up
constexpr float kSlant = 0.2f;
constexpr int kArcSegments = 8;

}  // namespace

// The draw list has its own stack of clips, so restoring the state is not enough: with 1 saved
// clip and 3 now, two are popped.
UiPainter::Scope::~Scope() {
    for (int clip = saved.clips; clip < painter.state.clips; ++clip) painter.list.PopClip();
    painter.state = saved;
}

UiPainter::UiPainter(DrawList& list, float pixelsPerUnit, bool onScreen)
    : list(list), pixelsPerUnit(pixelsPerUnit), onScreen(onScreen) {
    state.visible = Rect::FromMinMax({}, Screen::Size());
}

void UiPainter::PaintTree(const RectTransform& element) {
    const Scope scope(*this);
    const auto forEachPart = [&](void (UiComponent::*step)(UiPainter&)) {
        for (UiComponent* part : element.Parts()) {
            if (part && part->IsEnabled()) (part->*step)(*this);
        }
    };
    // Worked out afresh for each element; only `effect` is passed down, and it applies on top of
    // the element's own place on the screen.
    state.transform = state.effect * element.ToScreen();
    forEachPart(&UiComponent::BeginSubtree);
    // Tested after `BeginSubtree`, which may have faded or scaled the element to nothing. The
    // return skips the children too.
    if (state.alpha <= 0.f || state.transform.Determinant() == 0.f) return;

    // The margin is in units: at 2 pixels per unit, elements up to 128 pixels outside are still
    // painted. Children are visited even if their parent is not seen, as they may reach beyond it.
    const bool seen = !onScreen || element.ScreenRect().Expanded(kCullMargin * pixelsPerUnit).Overlaps(state.visible);
    if (seen) forEachPart(&UiComponent::Paint);
    for (const RectTransform* child : element.Children()) {
        if (child && child->GetObject().IsActive()) PaintTree(*child);
    }
    if (seen) forEachPart(&UiComponent::PaintOver);
}

void UiPainter::ScaleAbout(Vec2 center, float factor) {
    // The offset keeps the centre in place: at x = 100 with factor 0.9 it is 10, and 100 * 0.9 +
    // 10 is 100 again.
    const Affine2 scale{{factor, 0.f}, {0.f, factor}, state.transform.Apply(center) * (1.f - factor)};
    // `effect` carries the scale to the children, `transform` applies it to this element, whose
    // transform is already set.
    state.effect = scale * state.effect;
    state.transform = scale * state.transform;
}

void UiPainter::ClipTo(const Rect& area, float cornerRadius) {
    Use(state.transform);
    list.PushClip(area, cornerRadius);
    ++state.clips;
    // Two corners describe the clipped area only while it is not turned. Otherwise the visible
    // area stays as it was, which merely culls less.
    if (!IsOnPixelGrid()) return;
    const Rect onPixels = Rect::FromMinMax(state.transform.Apply(area.Min()), state.transform.Apply(area.Max()));
    state.visible = state.visible.Intersection(onPixels);
}

void UiPainter::KeepToArc(const Rect& area, float start, float sweep) {
    // A full turn cuts nothing away, so it sets no arc and boxes take the direct path.
    if (std::abs(sweep) < 360.f) state.arc = {area, start, sweep};
}

void UiPainter::Shape(DrawList::Box box) {
    box.color = Shade(box.color);
    // Both ends of a gradient are shaded before the test, so a box that is clear at the top but
    // not at the bottom is still drawn.
    const Color bottom = box.bottomColor ? Shade(*box.bottomColor) : box.color;
    if (box.bottomColor) box.bottomColor = bottom;
    if (box.rect.IsEmpty() || (box.color.a <= 0.f && bottom.a <= 0.f)) return;

    if (IsOnPixelGrid()) {
        const Vec2 corner = Snap(box.rect.Min());
        // Keeps thin lines at least one pixel wide, which is `1 / pixelsPerUnit` in units, even if
        // both edges round to the same pixel.
        box.rect = Rect::FromMinMax(corner, glm::max(Snap(box.rect.Max()), corner + 1.f / pixelsPerUnit));
        // Has to happen before this box is added, so that it covers what came earlier and not
        // itself.
        if (CoversScreen(box)) list.HideAllBeneath();
    }
    Use(state.transform);
    if (!state.arc) return list.AddBox(box);

    const auto& [around, start, sweep] = *state.arc;
    // The fan has straight edges, so it must reach past the corners. For an area of 60 by 80 the
    // corners are 50 from the centre and the reach is 60; even at 45 degrees a segment, the edges
    // stay about 55 away.
    const float reach = glm::length(around.Size()) * 0.6f + box.softness;
    std::array<Vec2, kArcSegments + 2> fan{around.Center()};
    for (int i = 0; i <= kArcSegments; ++i) {
        // Zero degrees points up and positive angles run clockwise, as x takes the sine and y the
        // cosine.
        const float angle = glm::radians(start + sweep * i / kArcSegments);
        fan[i + 1] = around.Center() + Vec2(std::sin(angle), std::cos(angle)) * reach;
    }
    list.AddBoxPart(box, fan);
}

void UiPainter::Line(Vec2 from, Vec2 to, float width, Color color) {
    Use(state.transform);
    list.AddLine(from, to, width, Shade(color));
}

void UiPainter::Glyph(FaceId face, uint32_t glyph, float fontSize, Vec2 pen, Color color, bool slanted) {
    // A font size of 300 at 2 pixels per unit would need 600 pixels. It is rasterised at 400, and
    // `texel` becomes 0.75 units, which scales it back up.
    const float pixelSize = std::min(fontSize * pixelsPerUnit, kLargestGlyph);
    // Written as a negation so that NaN is rejected along with sizes below a pixel.
    if (!(pixelSize >= 1.f)) return;
    const float texel = fontSize / pixelSize;
    // Maps pixels around the pen to canvas units. The slant moves each point sideways by a fifth
    // of its height above the baseline.
    Affine2 placed = state.transform * Affine2{{texel, 0.f}, {slanted ? texel * kSlant : 0.f, texel}, pen};

    int subpixelStep = 0;
    if (IsOnPixelGrid()) {
        const float column = std::floor(placed.origin.x);
        // The fraction of a pixel selects one of the prepared positions: x = 10.7 gives column 10
        // and step 2. The shift is already in the bitmap, so the quad itself goes on whole pixels.
        subpixelStep = static_cast<int>((placed.origin.x - column) * GlyphAtlas::kSubpixelSteps);
        placed.origin = {column, std::round(placed.origin.y)};
    }
    const GlyphAtlas::Entry& entry = GlyphAtlas::Get().Find(face, glyph, pixelSize, subpixelStep);
    if (!entry.texture) return;
    Use(placed);
    list.AddQuad(entry.bounds, Shade(color), entry.texture, entry.uv);
}

void UiPainter::Icon(const Rect& area, uint32_t glyph, Color color, bool flipped) {
    const Scope scope(*this);
    // Mirrors about the area's own centre, as x becomes twice the centre less x. The scope undoes
    // it afterwards.
    if (flipped) Transform({{-1.f, 0.f}, {0.f, 1.f}, {2.f * area.Center().x, 0.f}});
    const float size = std::min(area.width, area.height);
    // Centres a square as large as the shorter side: for 40 by 60 the pen lies 20 left of and
    // below the centre.
    Glyph(FaceId::Icons, glyph, size, area.Center() - size * 0.5f, color);
}

bool UiPainter::IsOnPixelGrid() const {
    // True only while a unit measures exactly `pixelsPerUnit`, so scaled, turned or flipped
    // elements are not snapped and can move smoothly.
    return onScreen && state.transform.xAxis.y == 0.f && std::abs(state.transform.xAxis.x - pixelsPerUnit) < 1e-3f &&
           std::abs(state.transform.yAxis.y - pixelsPerUnit) < 1e-3f;
}

bool UiPainter::CoversScreen(const DrawList::Box& box) const {
    // Textured boxes do not count, as the texture may have clear parts.
    const bool opaque = !box.texture && box.color.a >= 1.f && box.bottomColor.value_or(box.color).a >= 1.f;
    const bool whole = box.cornerRadius + box.outline + box.softness <= 0.f && !state.arc && state.clips == 0;
    if (!opaque || !whole) return false;
    const Rect covered = Rect::FromMinMax(state.transform.Apply(box.rect.Min()), state.transform.Apply(box.rect.Max()));
    // Half a pixel of tolerance makes up for rounding at the screen's edges.
    return covered.Expanded(0.5f).Contains({}) && covered.Expanded(0.5f).Contains(Screen::Size());
}

Vec2 UiPainter::Snap(Vec2 point) const {
    // Rounds in pixels and goes back to units: at 2 pixels per unit from origin 0, 10.3 becomes
    // 20.6, then 21, then 10.5.
    return state.transform.Undo(glm::round(state.transform.Apply(point)));
}

Color UiPainter::Shade(Color color) const {
    // The sign of `light` chooses white or black and its size how far to go: -0.25 is a quarter of
    // the way to black. Opacity is taken from the original colour, so the blend does not affect
    // it.
    const Color lit = math::Lerp(color, state.light > 0.f ? Color::White() : Color::Black(), std::abs(state.light));
    return lit.WithAlpha(color.a * state.alpha);
}
