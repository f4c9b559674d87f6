#pragma once

#include <string>

#include "engine/input/Key.h"
#include "engine/scene/Component.h"
#include "engine/text/Font.h"
#include "engine/text/TextBlock.h"

class Button;
class Label;
class NeedleSweep;
class PlayerArrestManager;
class RectTransform;
class RoleplayManager;
class TimingBarMiniGame;

/// The two texts of a result alert.
struct AlertStrings {
    std::string englishAlert;
    std::string arabicAlert;
};

/// The roleplay part of the driving HUD: the police player's arrest button, the drifter's warning of police ahead,
/// both sides' skill panels during an arrest, and the result alerts.
class RoleplayHUD : public Component {
public:
    static constexpr float kArrestRange = 10.f;    ///< m
    static constexpr float kSkillCheckTime = 5.f;  ///< s
    static constexpr double kAlertTime = 1.4;      ///< s of game time

    Ref<Object> policeSkillPanel;
    Ref<Object> drifterSkillPanel;
    Ref<NeedleSweep> policeSkillCheckAnimator;
    Ref<NeedleSweep> drifterSkillCheckAnimator;
    Ref<RectTransform> policeNeedlePivotPoint;
    Ref<RectTransform> drifterNeedlePivotPoint;
    Ref<Label> distanceText;
    Ref<Object> arrestButton;
    Ref<Object> policeNearbyPanel;
    Ref<Label> alertText;
    AlertStrings policeArrestSuccess;
    AlertStrings policeArrestFailed;
    AlertStrings drifterEvadedSuccess;
    AlertStrings drifterEvadedFailed;
    Ref<Object> alertObject;
    Font arabicFont = Font::Arabic;
    Font englishFont = Font::Latin;
    Ref<TimingBarMiniGame> policeTimingBarMiniGame;
    Ref<TimingBarMiniGame> drifterTimingBarMiniGame;
    float minimunAngle = 90.f;
    float maxiumAngle = 135.f;
    float distanceToCar = 100000.f;  ///< m
    Key arrestKey = Key::F;
    Key skillKey = Key::Enter;

    void UpdateDistanceText(float distance);
    void Arrest();
    void PerformPoliceSkillCheck();
    void PerformDrifterSkillCheck();
    void EnableDrifterSkillPanel();
    void DisableDrifterSkillPanel();
    void EnablePoliceSkillPanel();
    void DisablePoliceSkillPanel();
    void UpdatePoliceSuccessAlert();
    void UpdatePoliceFailedAlert();
    void UpdateDrifterSuccessAlert();
    void UpdateDrifterFailedAlert();
    void SetLocalizedText(const AlertStrings& alertStrings, Label& label) const;
    void SetRoleplayManager(RoleplayManager& manager) { _roleplayManager = manager; }

    /// The player's own car, looked for each time: it comes later than the HUD.
    static PlayerArrestManager* LocalPlayer();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    Routine SkillCheckTimer();
    Routine ToggleAlertPopup();
    void ShowAlert(const AlertStrings& alert);
    bool PressedNeedleInGreen(TimingBarMiniGame* bar, NeedleSweep* sweep, RectTransform* needle);

    Ref<RoleplayManager> _roleplayManager;
    Job policeTimer;
    Job alertRoutine;
    int suspect = 0;             ///< the actor number that the running arrest started on
    bool policePressed = false;  ///< in the running attempt
};
