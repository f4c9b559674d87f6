#pragma once

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

/// Animations of UI. Their target is the widget's object, so `tween::Kill(object)` stops them.
namespace tween {

/// Fades a subtree, through its canvas group, which is added if there is none.
inline Tween Fade(Object& object, float to, float duration) {
    const Ref<CanvasGroup> group = object.GetOrAdd<CanvasGroup>();
    return Property(
        object, [group] { return group->alpha; }, [group](float alpha) { group->alpha = alpha; }, to, duration);
}

/// Animates `anchoredPosition`.
inline Tween Slide(Object& object, Vec2 to, float duration) {
    const Ref<RectTransform> rect = RectTransform::Of(object);
    return Property(
        object, [rect] { return rect->anchoredPosition; }, [rect](Vec2 position) { rect->anchoredPosition = position; },
        to, duration);
}

}  // namespace tween
