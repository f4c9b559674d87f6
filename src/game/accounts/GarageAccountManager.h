#pragma once

#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "net/backend/Session.h"

class Label;
class RectTransform;

/// The account section of the garage's settings: login and sign-up for a guest; sign-out, deletion and the account's
/// address for a registered player.
///
/// It adds the address as a row of its own, halfway between the descendant named "Language" and the sign-out button.
/// The caption lines up with "Language", and the address ends where "Arabic btn", inside that, ends.
class GarageAccountManager : public Component {
public:
    static constexpr char AccountEmailCacheKeyPrefix[] = "auth.cachedEmail.";
    static constexpr char AccountEmailPrefixKey[] = "Settings.AccountEmailPrefix";

    Ref<Object> loginButton;
    Ref<Object> signUpButton;
    Ref<Object> signOutButton;
    Ref<Object> deleteAccountButton;

    /// A guest reaches the forms of the splash screen by signing out.
    void Login();
    void SignOut();
    /// Asks first.
    void DeleteAccount();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override { AlignAccountEmailRow(); }

    Task<> DeleteAccountConfirmedAsync();

    void EnsureAccountEmailLabel();
    Label& CreateAccountEmailLabel(const Label& source, std::string objectName);
    void RefreshDisplayedAccountEmail(bool isRegistered);
    Task<> RefreshAccountEmailAsync(backend::SessionPtr requestedSession, int requestVersion);
    void UpdateAccountEmailLabel();
    void AlignAccountEmailRow();

    bool deleteInProgress = false;
    Ref<Label> accountEmailCaptionLabel;
    Ref<Label> accountEmailValueLabel;
    Ref<RectTransform> accountEmailCaptionReference;
    Ref<RectTransform> accountEmailTrailingReference;
    Ref<RectTransform> accountEmailActionRowReference;
    std::string displayedEmail;
    int emailRequestVersion = 0;  ///< of the latest refresh; older answers are dropped
};
