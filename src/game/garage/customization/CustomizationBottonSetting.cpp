/*
 * Compares the showroom's current index with a list when the component is enabled, then sets the
 * lock icon, the button and the label's alpha to match. The result holds until the next enable.
 */
#include "game/garage/customization/CustomizationBottonSetting.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/widgets/Button.h"
#include "game/garage/showroom/CarSelectionManager.h"

void CustomizationBottonSetting::OnEnable() {
    if (!carSelectionManager) carSelectionManager = scene::Find<CarSelectionManager>();
    if (!carSelectionManager) return;
    const int shown = carSelectionManager->Index();
    // Cleared first because the loop can only set it; an empty list leaves the button unlocked.
    locked = false;
    for (int listed : carsIndexs) {
        if (listed != shown) continue;
        Log::Info("{} Index {}", shown, listed);
        locked = true;
        break;
    }
    const char* flag = locked ? "True" : "False";
    Log::Info("{}Test ======={}", flag, flag);
    SetActive(lockIcon, locked);
    if (button) button->interactable = !locked;
    if (label) label->color.a = locked ? kLockedLabelAlpha : 1.f;
}
