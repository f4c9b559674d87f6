/*
 * Works out whether a control may be used, from its own flag and the groups above it, and tints or
 * fades it to match its state.
 */
#include "engine/ui/widgets/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/draw/UiPainter.h"

namespace {

constexpr float kDisabledAlpha = 0.38f;
constexpr float kHoverLight = 0.08f;
constexpr float kPressLight = -0.14f;

}  // namespace

bool Selectable::IsInteractable() const {
    // The cast throws unless the concrete widget is also a `Component`.
    for (const Object* object = &dynamic_cast<const Component&>(*this).GetObject(); object; object = object->Parent()) {
        const auto* group = object->Get<CanvasGroup>();
        if (group && group->IsEnabled() && !group->interactable) return false;
    }
    return interactable;
}

void Selectable::ShowState(UiPainter& painter) const {
    // Looks at the control's own flag only, so a switched-off `CanvasGroup` does not fade it here.
    if (!interactable) {
        if (dimsWhenDisabled) painter.Fade(kDisabledAlpha);
    } else if (pressed || hovered) {
        painter.Lighten(pressed ? kPressLight : kHoverLight);
    }
}
