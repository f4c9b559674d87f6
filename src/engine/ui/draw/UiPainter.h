#pragma once

#include <optional>

#include "engine/render/DrawList.h"
#include "engine/text/Font.h"
#include "engine/ui/Affine2.h"

class RectTransform;

/// Paints a canvas into a draw list. Components paint in the local space of their rectangle.
class UiPainter {
    struct Arc {
        Rect around;
        float start;
        float sweep;
    };

    struct State {
        Affine2 effect;  ///< on screen, after the element's own transform
        Affine2 transform;
        Rect visible;
        std::optional<Arc> arc;
        float alpha = 1.f;
        float light = 0.f;
        int clips = 0;
    };

public:
    /// Undoes, as it ends, every change of state that was made while it lived.
    class Scope {
    public:
        explicit Scope(UiPainter& painter) : painter(painter), saved(painter.state) {}
        ~Scope();

    private:
        UiPainter& painter;
        State saved;
    };

    /// `pixelsPerUnit` is the size that glyphs are drawn at. Only `onScreen` are shapes culled and fitted to pixels.
    UiPainter(DrawList& list, float pixelsPerUnit, bool onScreen);

    void PaintTree(const RectTransform& element);

    void Fade(float alpha) { state.alpha *= alpha; }

    /// Towards white, or below 0 towards black.
    void Lighten(float amount) { state.light = amount; }
    void ScaleAbout(Vec2 center, float factor);
    void Transform(const Affine2& inner) { state.transform = state.transform * inner; }
    void ClipTo(const Rect& area, float cornerRadius = 0.f);

    /// Shapes show only within this angle about the middle of `area`, in degrees clockwise from the top.
    void KeepToArc(const Rect& area, float start, float sweep);

    void Shape(DrawList::Box box);
    void Line(Vec2 from, Vec2 to, float width, Color color);
    void Glyph(FaceId face, uint32_t glyph, float fontSize, Vec2 pen, Color color, bool slanted = false);
    void Icon(const Rect& area, uint32_t glyph, Color color, bool flipped);

private:
    bool IsOnPixelGrid() const;
    bool CoversScreen(const DrawList::Box& box) const;
    Vec2 Snap(Vec2 point) const;
    Color Shade(Color color) const;
    void Use(const Affine2& transform) { list.SetTransform(transform.origin, transform.xAxis, transform.yAxis); }

    DrawList& list;
    float pixelsPerUnit;
    bool onScreen;
    State state;
};
