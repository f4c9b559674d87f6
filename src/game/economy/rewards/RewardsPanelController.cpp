/*
 * Binds each button to its own index at start, then shows that page and hides the others.
 */
#include "game/economy/rewards/RewardsPanelController.h"

#include "engine/ui/Picture.h"
#include "engine/ui/widgets/Button.h"

void RewardsPanelController::OnStart() {
    SetupUI();
    SetTab(0);
}

void RewardsPanelController::SetupUI() {
    for (int i = 0; i < static_cast<int>(WeekButtons.size()); ++i) {
        if (Button* button = WeekButtons[i]) {
            // Cleared first, so that running SetupUI again does not make one click call SetTab
            // twice.
            button->onClick.Clear();
            button->onClick.Add(*this, [this, i] { SetTab(i); });
        }
    }
}

void RewardsPanelController::SetTab(int index) {
    for (int i = 0; i < static_cast<int>(WeeksTabs.size()); ++i) {
        if (Object* page = WeeksTabs[i]) page->SetActive(i == index);
        // The row may have fewer buttons than pages.
        if (i < static_cast<int>(WeekButtons.size()) && WeekButtons[i] && WeekButtons[i]->background)
            WeekButtons[i]->background->SetEnabled(i == index);
    }
}
