#include "engine/ui/BackKey.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/widgets/Button.h"

namespace ui {
namespace {

Button* LastCancelIn(const RectTransform& element) {
    if (!element.GetObject().IsActive()) return nullptr;
    for (auto child = element.Children().rbegin(); child != element.Children().rend(); ++child) {
        if (Button* found = *child ? LastCancelIn(**child) : nullptr) return found;
    }
    auto* button = element.GetObject().Get<Button>();
    return button && button->cancels && button->IsEnabled() ? button : nullptr;
}

bool IsUncovered(const Button& button) {
    const Object* hit = HitTest(button.GetRect().ScreenRect().Center());
    while (hit && hit != &button.GetObject()) hit = hit->Parent();
    return hit != nullptr;
}

}  // namespace

Button* BackKeyTarget() {
    const auto& canvases = Canvas::Sorted();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        if ((*canvas)->IsWorldSpace()) continue;
        Button* found = LastCancelIn((*canvas)->GetRect());
        if (!found) continue;
        return found->IsInteractable() && IsUncovered(*found) ? found : nullptr;
    }
    return nullptr;
}

void PressBackKey() {
    if (Button* button = BackKeyTarget()) Log::Guard("Back key", [button] { button->Click(); });
}

}  // namespace ui
