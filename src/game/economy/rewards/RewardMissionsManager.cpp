/*
 * Wires three tab buttons to their pages and carries out a change of page. SetTabs takes one flag
 * per page and applies it twice, to the page's object and to the look of its button, so the two
 * stay in step.
 */
#include "game/economy/rewards/RewardMissionsManager.h"

#include "engine/ui/Ui.h"
#include "engine/ui/widgets/Button.h"

void RewardMissionsManager::OnCreate() {
    if (DailyRewardTabBtn) DailyRewardTabBtn->onClick.Add(*this, &RewardMissionsManager::ShowDailyReward);
    if (MissionsTabBtn) MissionsTabBtn->onClick.Add(*this, &RewardMissionsManager::ShowMissions);
    if (RamadanRewardsTabBtn) RamadanRewardsTabBtn->onClick.Add(*this, &RewardMissionsManager::ShowRamadanRewards);
}

void RewardMissionsManager::OnDestroy() {
    // Takes back the handlers OnCreate added, so no button calls into a destroyed component.
    for (Button* button : {DailyRewardTabBtn.Get(), MissionsTabBtn.Get(), RamadanRewardsTabBtn.Get()})
        if (button) button->onClick.Remove(*this);
}

void RewardMissionsManager::SetTabs(bool showDaily, bool showMissions, bool showRamadan) {
    SetActive(tabDailyReward, showDaily);
    SetActive(tabMissions, showMissions);
    SetActive(tabRamadanRewards, showRamadan);
    UpdateButton(DailyRewardTabBtn, showDaily);
    UpdateButton(MissionsTabBtn, showMissions);
    UpdateButton(RamadanRewardsTabBtn, showRamadan);
}

void RewardMissionsManager::SetActive(Object* object, bool on) {
    // An object already in the wanted state is left alone, so it is switched only on a real
    // change.
    if (object && object->IsActiveSelf() != on) object->SetActive(on);
}

void RewardMissionsManager::UpdateButton(Button* button, bool isActive) {
    if (button) ui::ShowTabAsChosen(*button, isActive);
}
