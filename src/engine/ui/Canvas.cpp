#include "engine/ui/Canvas.h"

#include "engine/core/RunLocal.h"
#include "engine/render/Screen.h"

namespace {

RunLocal<std::vector<Ref<Canvas>>> enabledCanvases;

}  // namespace

float Canvas::Scale() const {
    if (worldSpace) return 1.f;
    const Vec2 ratio = Screen::Size() / kReferenceSize;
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
    if (!std::ranges::is_sorted(*enabledCanvases, {}, order)) std::ranges::stable_sort(*enabledCanvases, {}, order);
    return *enabledCanvases;
}

void Canvas::OnEnable() {
    enabledCanvases->emplace_back(this);
}

void Canvas::OnDisable() {
    std::erase(*enabledCanvases, this);
}
