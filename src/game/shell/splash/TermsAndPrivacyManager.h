#pragma once

#include "engine/scene/Component.h"

class Button;
class Toggle;

/// Asks for the terms of use and the privacy policy to be accepted, once for each device.
class TermsAndPrivacyManager : public Component {
public:
    Ref<Object> termsPrivacyPanel;
    Ref<Toggle> termsOfUseToggle;
    Ref<Toggle> privacyPolicyToggle;
    Ref<Button> acceptButton;
    Ref<Button> termsOfUseButton;
    Ref<Button> privacyPolicyButton;

    std::string termsOfUseURL;
    std::string privacyPolicyURL;
    std::string termsAcceptedKey = "TermsOfUseAccepted";
    std::string privacyAcceptedKey = "PrivacyPolicyAccepted";

    /// Also raised at its start when both were accepted earlier.
    Event<> OnTermsAndPrivacyAccepted;

    static TermsAndPrivacyManager* Instance();

    bool AreTermsAndPrivacyAccepted() const { return termsAccepted && privacyAccepted; }
    bool IsGameplayBlocked() const { return !AreTermsAndPrivacyAccepted(); }

    void ShowTermsAndPrivacyPanel();
    void HideTermsAndPrivacyPanel();
    void OnTermsToggleChanged(bool on);
    void OnPrivacyToggleChanged(bool on);
    void OnAcceptButtonClicked();
    void OpenTermsOfUse();
    void OpenPrivacyPolicy();
    void ResetAcceptance();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

    void ShowFlags();

    bool termsAccepted = false;
    bool privacyAccepted = false;
};
