#pragma once

#include "engine/scene/Component.h"

class Button;

/// Switches the three tabs of the challenges panel, and starts on the daily one each time it is shown.
class ChallengesManager : public Component {
public:
    Ref<Button> DailyTabBtn;
    Ref<Button> WeeklyTabBtn;
    Ref<Button> LongTermTabBtn;
    Ref<Object> tabGameplay;         ///< the daily challenges
    Ref<Object> tabAccountLanguage;  ///< the weekly ones
    Ref<Object> tabSupport;          ///< the long-term ones

    void ShowDaily() { SetTabs(true, false, false); }
    void ShowWeekly() { SetTabs(false, true, false); }
    void ShowLongTerm() { SetTabs(false, false, true); }
    void SetTabs(bool daily, bool weekly, bool longTerm);

private:
    void OnCreate() override;
    void OnEnable() override { ShowDaily(); }
};
