#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

class Button;

/// The rewards window: switches between its pages, and opens on the seven-day reward each time it shows. A page
/// without a button or an object is left out.
class RewardMissionsManager : public Component {
public:
    Ref<Button> DailyRewardTabBtn;
    Ref<Button> MissionsTabBtn;
    Ref<Button> RamadanRewardsTabBtn;
    Ref<Object> tabDailyReward;
    Ref<Object> tabMissions;
    Ref<Object> tabRamadanRewards;

    void ShowDailyReward() { SetTabs(true, false, false); }
    void ShowMissions() {
        if (tabMissions) SetTabs(false, true, false);
    }
    void ShowRamadanRewards() {
        if (tabRamadanRewards) SetTabs(false, false, true);
    }
    void SetTabs(bool showDaily, bool showMissions, bool showRamadan);

    static void SetActive(Object* object, bool on);
    static void UpdateButton(Button* button, bool isActive);

protected:
    void OnCreate() override;
    void OnEnable() override { ShowDailyReward(); }
    void OnDestroy() override;
};
