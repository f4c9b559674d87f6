/*
 * Keeps the list of enabled canvases and lays out and paints each as the root of its tree. A
 * screen canvas is laid out in units and scaled to pixels; one in world space keeps its own size
 * and is painted by a renderer on its object.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/RunLocal.h"
#include "engine/render/DrawListRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/draw/UiPainter.h"

namespace {

RunLocal<std::vector<Ref<Canvas>>> enabledCanvases;

}  // namespace

Canvas& Canvas::InWorldSpace(Vec2 size) {
    worldSpace = true;
    GetObject().GetOrAdd<DrawListRenderer>().fill = [canvas = Ref(*this)](DrawList& list) {
        // Checked at each fill, so a disabled canvas adds nothing to the list.
        if (canvas && canvas->IsEnabled()) canvas->PaintInto(list);
    };
    return Size(size.x, size.y);
}

void Canvas::PaintInto(DrawList& list) {
    UiPainter(list, Scale(), !worldSpace).PaintTree(GetRect());
}

float Canvas::Scale() const {
    if (worldSpace) return 1.f;
    const Vec2 ratio = Screen::Size() / kReferenceSize;
    // The smaller ratio keeps the whole reference area visible: 2560 x 1080 pixels give a scale of
    // 1 and 2560 x 1080 units. The lower bound keeps `LayOut` from dividing by zero.
    return std::max(std::min(ratio.x, ratio.y), 0.01f);
}

void Canvas::LayOut() {
    RectTransform& rect = GetRect();
    if (worldSpace) {
        rect.LayOutAsRoot({rect.width.value_or(0.f), rect.height.value_or(0.f)}, {});
        return;
    }
    const float scale = Scale();
    rect.LayOutAsRoot(Screen::Size() / scale, {{scale, 0.f}, {0.f, scale}, Screen::Size() * rect.pivot});
}

const std::vector<Ref<Canvas>>& Canvas::Sorted() {
    const auto order = [](const Ref<Canvas>& canvas) { return canvas->sortOrder; };
    // `sortOrder` can change at any time, so order is checked on each request. The stable sort
    // leaves equal canvases in their present sequence.
    if (!std::ranges::is_sorted(*enabledCanvases, {}, order)) std::ranges::stable_sort(*enabledCanvases, {}, order);
    return *enabledCanvases;
}

void Canvas::OnEnable() {
    enabledCanvases->emplace_back(this);
}

void Canvas::OnDisable() {
    std::erase(*enabledCanvases, this);
}
