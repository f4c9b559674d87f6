/*
 * Keeps one index in shown and brings panels and toggles in line with it. A toggle switched on
 * selects its own index; one switched off applies the current index again, which turns the current
 * toggle back on.
 */
#include "game/garage/customization/TogglePanels.h"

#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Toggle.h"

void TogglePanels::OnStart() {
    for (int i = 0; i < std::ssize(toggles); ++i) {
        if (!toggles[i]) continue;
        // One is always on, as in a group of radio buttons.
        toggles[i]->onValueChanged.Add(*this, [this, i](bool on) { ShowPanel(on ? i : shown); });
    }
    ShowPanel(0);
}

void TogglePanels::ShowPanel(int activeIndex) {
    shown = activeIndex;
    for (int i = 0; i < std::ssize(panels); ++i) SetActive(panels[i], i == activeIndex);
    for (int i = 0; i < std::ssize(toggles); ++i) {
        // Set without notifying, since the handler would call ShowPanel again.
        if (toggles[i]) toggles[i]->SetOnWithoutNotify(i == activeIndex);
    }
    if (scrollRect && activeIndex >= 0 && activeIndex < std::ssize(panels) && panels[activeIndex])
        scrollRect->ScrollTo(RectTransform::Of(*panels[activeIndex]));
}
