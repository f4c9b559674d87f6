/*
 * Turns on the highlight and page at one index and turns the other pairs off; an unmatched index
 * leaves none on.
 */
#include "game/social/profile/ProfileTabSwitcher.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Picture.h"

void ProfileTabSwitcher::SwitchToTab(int index) {
    for (size_t i = 0; i < allTabsActive.size(); ++i) {
        if (allTabsActive[i]) allTabsActive[i]->SetEnabled(static_cast<int>(i) == index);
        if (i < tabsPanels.size()) SetActive(tabsPanels[i], static_cast<int>(i) == index);
    }
}
