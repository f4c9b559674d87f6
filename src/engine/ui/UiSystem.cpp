/*
 * Connects the canvases to the frame: input goes to the pointer router and then to the focused
 * text field or the back key, layout visits the sorted canvases, and painting runs as a render
 * overlay. World-space canvases are laid out here but skipped by the overlay.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/RunLocal.h"
#include "engine/input/Input.h"
#include "engine/render/Render.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/draw/GlyphAtlas.h"
#include "engine/ui/widgets/InputField.h"

namespace ui {
namespace {

RunLocal<PointerRouter> router;

void PaintScreenCanvases(DrawList& list) {
    // Has to come before the first canvas paints, since glyph entries point into pages that this
    // may drop.
    GlyphAtlas::Get().Trim();
    for (Canvas* canvas : Canvas::Sorted()) {
        if (!canvas->IsWorldSpace()) canvas->PaintInto(list);
    }
}

}  // namespace

void ProcessInput() {
    router->Update();
    // Esc in a text field only leaves the field.
    if (InputField* field = InputField::Focused()) return field->ReadKeys();
    if (input::WasPressed(Key::Escape)) PressBackKey();
}

void LayOut() {
    for (Canvas* canvas : Canvas::Sorted()) Log::Guard("Layout", [canvas] { canvas->LayOut(); });
}

void Start() {
    render::OnOverlay().Add(PaintScreenCanvases);
}

Object* HitTest(Vec2 pixel) {
    return PointerRouter::HitTest(pixel);
}

bool IsFingerOverUi(int finger) {
    return router->PressedOnUi(finger);
}

}  // namespace ui
