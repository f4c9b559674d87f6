/*
 * Finds the button for the back key by walking the canvases from front to back and each tree
 * against its drawing order. A candidate then has to pass a hit test at its centre. Pressing goes
 * through the same search, so the key does nothing where the search ends in null.
 */
#include "engine/ui/BackKey.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/widgets/Button.h"

namespace ui {
namespace {

// Children come before their parent because they are drawn over it. An inactive element rules out
// its whole subtree.
Button* LastCancelIn(const RectTransform& element, bool last) {
    if (!element.GetObject().IsActive()) return nullptr;
    for (auto child = element.Children().rbegin(); child != element.Children().rend(); ++child) {
        if (Button* found = *child ? LastCancelIn(**child, last) : nullptr) return found;
    }
    auto* button = element.GetObject().Get<Button>();
    // One that cannot be pressed, such as that of a popup faded out but still in place, is passed over.
    const bool pressable = button && button->IsEnabled() && button->IsInteractable();
    return pressable && button->cancels && button->cancelsLast == last ? button : nullptr;
}

Button* TopmostCancel(bool last) {
    const auto& canvases = Canvas::Sorted();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        if ((*canvas)->IsWorldSpace()) continue;
        if (Button* found = LastCancelIn((*canvas)->GetRect(), last)) return found;
    }
    return nullptr;
}

// The hit may be something inside the button, so the parents are climbed until the button or the
// root is passed.
bool IsUncovered(const Button& button) {
    const Object* hit = HitTest(button.GetRect().ScreenRect().Center());
    while (hit && hit != &button.GetObject()) hit = hit->Parent();
    return hit != nullptr;
}

}  // namespace

Button* BackKeyTarget() {
    Button* found = TopmostCancel(false);
    // The second pass starts over on all canvases, so a `cancelsLast` button in front still yields
    // to an ordinary one behind.
    if (!found) found = TopmostCancel(true);
    return found && IsUncovered(*found) ? found : nullptr;
}

void PressBackKey() {
    if (Button* button = BackKeyTarget()) Log::Guard("Back key", [button] { button->Click(); });
}

}  // namespace ui
