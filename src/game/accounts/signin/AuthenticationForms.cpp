/*
 * Drives the sign-in and sign-up forms: it checks addresses, clears fields, shows the busy overlay
 * and reports errors. Both ShowLoginError and ShowSignUpError open the shared error panel through
 * ShowAuthenticationError and then mark the field that the SignInError names. The mark functions
 * set each warning on or off from a single Field value, so passing None clears the form's marks.
 */
#include "engine/core/Text.h"
#include "engine/scene/Scene.h"
#include "engine/ui/widgets/InputField.h"
#include "game/accounts/Authentication.h"
#include "game/common/language/LocalizationManager.h"

// An answer can arrive after the splash scene has gone, so every element is checked before it is touched.

namespace {

using Field = SignInError::Field;

/// Keys would still reach a field under whatever now covers it.
void StopTyping() {
    if (InputField* focused = InputField::Focused()) focused->Unfocus();
}

}  // namespace

bool Authentication::IsPlausibleEmail(std::string_view email) {
    if (std::ranges::count(email, '@') != 1 || std::ranges::any_of(Text::Decode(email), Text::IsWhiteSpace))
        return false;
    // The count above guarantees exactly one @, so this find cannot miss.
    const std::string_view domain = email.substr(email.find('@') + 1);
    const size_t dot = domain.rfind('.');
    return !email.starts_with('@') && dot != std::string_view::npos && dot > 0 && dot + 1 < domain.size();
}

void Authentication::OpenForgotPanel() {
    SetActive(resetPasswordPanel, true);
}

void Authentication::ResetAuthenticationErrorPanel() {
    SetActive(invalidCredentialsPanel, false);
}

void Authentication::ClearInputFields() {
    for (const auto& field : {loginEmailField, loginPasswordField, singUpPasswordField, singUpConfirmPasswordField,
                              singUpEmailField, singUpUserNameField}) {
        if (field) field->SetText("");
    }
    MarkLoginField(Field::None);
    MarkSignUpField(Field::None);
}

void Authentication::SetBusy(bool busy) {
    if (busy) StopTyping();
    SetActive(connectionLoading, busy);
}

void Authentication::ShowLoginError(const SignInError& error) {
    ShowAuthenticationError(error.key, error.fallback);
    MarkLoginField(error.field);
}

std::string Authentication::ShowSignUpError(const SignInError& error) {
    std::string message = ShowAuthenticationError(error.key, error.fallback);
    // Must follow the panel, whose StopTyping would otherwise take away the focus that a username
    // error gives its field.
    MarkSignUpField(error.field);
    return message;
}

std::string Authentication::ShowAuthenticationError(const std::string& key, std::string_view fallback) {
    StopTyping();
    if (authenticationErrorTitleLocalizer) authenticationErrorTitleLocalizer->SetText(Tr("auth.error_title"));
    if (authenticationErrorMessageLocalizer) authenticationErrorMessageLocalizer->SetText(Tr(key));
    SetActive(invalidCredentialsPanel, true);
    // The text goes back to the caller, since sign-up passes it on in its result.
    return LocalizationManager::GetString(LocalizationManager::SplashStringTable, key, fallback);
}

void Authentication::MarkLoginField(Field field) {
    SetActive(loginEmailFieldWarning, field == Field::Email);
    SetActive(loginPasswordFieldWarning, field == Field::Password);
}

void Authentication::MarkSignUpField(Field field) {
    SetActive(signUpEmailFieldWarning, field == Field::Email);
    SetActive(signUpPasswordFieldWarning, field == Field::Password);
    SetActive(signUpConfirmPasswordFieldWarning, field == Field::Confirmation);
    SetSignUpUsernameError(field == Field::Username);
}

void Authentication::SetSignUpUsernameError(bool show) {
    if (!singUpUserNameField) return;
    // The colour is a tint for a light field. Ours is dark with light text, so only a little of it is mixed in.
    constexpr float kTintShare = 0.3f;
    // Starts from the default colour each time, so repeated errors do not deepen the tint.
    singUpUserNameField->background->color =
        show ? math::Lerp(signUpUsernameDefaultColor, UsernameErrorColor, kTintShare) : signUpUsernameDefaultColor;
    // Only on an error; clearing the marks must not pull the focus.
    if (show) singUpUserNameField->Focus();
}
