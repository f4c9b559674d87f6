/*
 * Sends the three tab buttons to one method that shows or hides each tab's content and marks its
 * button to match.
 */
#include "game/shell/hub/ChallengesManager.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

namespace {

void SetTab(Button* button, Object* content, bool shown) {
    SetActive(content, shown);
    if (button) ui::ShowTabAsChosen(*button, shown);
}

}  // namespace

// The flags are independent, so it is the callers that keep just one true: ShowWeekly passes
// false, true, false.
void ChallengesManager::SetTabs(bool daily, bool weekly, bool longTerm) {
    SetTab(DailyTabBtn, tabGameplay, daily);
    SetTab(WeeklyTabBtn, tabAccountLanguage, weekly);
    SetTab(LongTermTabBtn, tabSupport, longTerm);
}

void ChallengesManager::OnCreate() {
    if (DailyTabBtn) DailyTabBtn->onClick.Add(*this, &ChallengesManager::ShowDaily);
    if (WeeklyTabBtn) WeeklyTabBtn->onClick.Add(*this, &ChallengesManager::ShowWeekly);
    if (LongTermTabBtn) LongTermTabBtn->onClick.Add(*this, &ChallengesManager::ShowLongTerm);
}
