/*
 * Ties a button's interactable state to the acceptance held by TermsAndPrivacyManager, checking it
 * on enable and again when acceptance is announced.
 */
#include "game/shell/splash/GameplayBlocker.h"

#include "engine/ui/widgets/Button.h"
#include "game/shell/splash/TermsAndPrivacyManager.h"

void GameplayBlocker::OnCreate() {
    button = Get<Button>();
    // Remembered before the first update, so that a button which began disabled stays so after
    // acceptance.
    if (button) originalInteractableState = button->interactable;
}

void GameplayBlocker::OnEnable() {
    UpdateButton();
    if (auto* terms = TermsAndPrivacyManager::Instance()) {
        terms->OnTermsAndPrivacyAccepted.Add(*this, &GameplayBlocker::UpdateButton);
    }
}

void GameplayBlocker::OnDisable() {
    if (auto* terms = TermsAndPrivacyManager::Instance()) terms->OnTermsAndPrivacyAccepted.Remove(*this);
}

void GameplayBlocker::UpdateButton() {
    const TermsAndPrivacyManager* terms = TermsAndPrivacyManager::Instance();
    // With no manager present, nothing is blocked.
    if (button) button->interactable = originalInteractableState && !(terms && terms->IsGameplayBlocked());
}
