/*
 * Shows a panel with two toggles and stores the acceptance of both documents in the device
 * preferences. At start the stored flags decide whether the panel opens or the accepted event is
 * raised straight away. Toggles change just the flags in memory, and the accept button writes them
 * to storage. ShowFlags brings the widgets back in line with the flags after a change, while
 * GameplayBlocker reads the flags through the static instance.
 */
#include "game/shell/splash/TermsAndPrivacyManager.h"

#include "engine/platform/Desktop.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scene.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Toggle.h"

namespace {

Ref<TermsAndPrivacyManager> instance;

void OpenDocument(const std::string& url, std::string_view title) {
    if (url.empty()) return Log::Warning("[TermsAndPrivacyManager] {} URL not set!", title);
    platform::OpenUrl(url);
}

}  // namespace

TermsAndPrivacyManager* TermsAndPrivacyManager::Instance() {
    return instance;
}

void TermsAndPrivacyManager::ShowTermsAndPrivacyPanel() {
    if (termsPrivacyPanel) {
        termsPrivacyPanel->SetActive(true);
        // Moves the panel to the last place among its siblings: with 4 children, that is index 3.
        if (const Object* parent = termsPrivacyPanel->Parent())
            termsPrivacyPanel->SetSiblingIndex(parent->ChildCount() - 1);
    }
    ShowFlags();
}

void TermsAndPrivacyManager::HideTermsAndPrivacyPanel() {
    SetActive(termsPrivacyPanel, false);
}

void TermsAndPrivacyManager::OnTermsToggleChanged(bool on) {
    termsAccepted = on;
    ShowFlags();
}

void TermsAndPrivacyManager::OnPrivacyToggleChanged(bool on) {
    privacyAccepted = on;
    ShowFlags();
}

// The check repeats what the disabled button already prevents, because this method is public and
// can be called without it. Listeners are told last, once the choice is saved and the panel
// hidden.
void TermsAndPrivacyManager::OnAcceptButtonClicked() {
    if (IsGameplayBlocked())
        return Log::Warning("[TermsAndPrivacyManager] Cannot accept - both toggles must be enabled!");
    Preferences::SetInt(termsAcceptedKey, 1);
    Preferences::SetInt(privacyAcceptedKey, 1);
    Preferences::Save();
    Log::Info("[TermsAndPrivacyManager] Terms and Privacy accepted!");
    HideTermsAndPrivacyPanel();
    OnTermsAndPrivacyAccepted.Raise();
}

void TermsAndPrivacyManager::OpenTermsOfUse() {
    OpenDocument(termsOfUseURL, "Terms of Use");
}

void TermsAndPrivacyManager::OpenPrivacyPolicy() {
    OpenDocument(privacyPolicyURL, "Privacy Policy");
}

// The stored keys and the flags in memory are cleared together; otherwise the toggles would still
// show the old acceptance until the next start.
void TermsAndPrivacyManager::ResetAcceptance() {
    Preferences::Delete(termsAcceptedKey);
    Preferences::Delete(privacyAcceptedKey);
    Preferences::Save();
    termsAccepted = false;
    privacyAccepted = false;
    ShowTermsAndPrivacyPanel();
    Log::Info("[TermsAndPrivacyManager] Acceptance reset!");
}

void TermsAndPrivacyManager::OnCreate() {
    // A second manager destroys its own object and leaves the first one registered.
    if (instance) return GetObject().Destroy();
    instance = this;
}

void TermsAndPrivacyManager::OnEnable() {
    const auto rewire = [this](auto& event, auto method) {
        // OnEnable can run many times, so the event is emptied first to keep one click from
        // calling the handler twice. This also removes listeners that other code put on these
        // widgets.
        event.Clear();
        event.Add(*this, method);
    };
    if (acceptButton) rewire(acceptButton->onClick, &TermsAndPrivacyManager::OnAcceptButtonClicked);
    if (termsOfUseButton) rewire(termsOfUseButton->onClick, &TermsAndPrivacyManager::OpenTermsOfUse);
    if (privacyPolicyButton) rewire(privacyPolicyButton->onClick, &TermsAndPrivacyManager::OpenPrivacyPolicy);
    if (termsOfUseToggle) rewire(termsOfUseToggle->onValueChanged, &TermsAndPrivacyManager::OnTermsToggleChanged);
    if (privacyPolicyToggle)
        rewire(privacyPolicyToggle->onValueChanged, &TermsAndPrivacyManager::OnPrivacyToggleChanged);
    ShowFlags();
}

void TermsAndPrivacyManager::OnStart() {
    // Just a stored 1 counts as accepted.
    termsAccepted = Preferences::GetInt(termsAcceptedKey) == 1;
    privacyAccepted = Preferences::GetInt(privacyAcceptedKey) == 1;
    if (IsGameplayBlocked()) return ShowTermsAndPrivacyPanel();
    HideTermsAndPrivacyPanel();
    // Blockers enabled before this point saw both flags as false, so the event makes them check
    // again.
    OnTermsAndPrivacyAccepted.Raise();
}

void TermsAndPrivacyManager::ShowFlags() {
    // Setting a toggle silently keeps it from calling its change handler, which would come back
    // into ShowFlags.
    if (termsOfUseToggle) termsOfUseToggle->SetOnWithoutNotify(termsAccepted);
    if (privacyPolicyToggle) privacyPolicyToggle->SetOnWithoutNotify(privacyAccepted);
    if (acceptButton) acceptButton->interactable = AreTermsAndPrivacyAccepted();
}
