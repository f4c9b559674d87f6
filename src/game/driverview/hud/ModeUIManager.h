#pragma once

#include <vector>

#include "engine/scene/Component.h"

class Button;
class RoleplayHUD;

/// Shows the part of the HUD that belongs to the play mode, and owns the buttons for getting in and out of the car,
/// which E presses while they show. It must sit outside what it hides.
class ModeUIManager : public Component {
public:
    static constexpr const char* DriftPointsPrefKey = "set.panel";

    Ref<Object> uiObject;  ///< hidden during a replay and an arrest
    Ref<RoleplayHUD> roleplayHUD;
    Ref<Object> freeRoamRoot;
    Ref<Object> multiplayerRoot;
    Ref<Object> tireChallengeRoot;
    Ref<Object> DriftObjects;                     ///< shown in every mode but the challenge
    std::vector<Ref<Object>> DriftPointsObjects;  ///< shown by the player's setting
    bool defaultToFreeRoam = true;
    Ref<Button> EnterButton;
    Ref<Button> ExitButton;
    std::vector<Ref<Object>> UIForOffOnBaseOnCharacter;  ///< hidden on foot

    void ApplyModeRootVisibility();
    void ApplyDriftPointsVisibility(bool enabled);
    void ToggleControls(bool status);
    void DisableUIObject() { ToggleControls(false); }
    void EnableUIObject() { ToggleControls(true); }
    void EnterCarPressed();
    void ExitCarPressed();
    void SetAll(bool value);
    RoleplayHUD* GetRoleplayHUDScript() const { return roleplayHUD; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void ApplyDriftPointsSetting();
};
