/*
 * Fills the splash screen's login and sign-up forms and adds the dialogs that belong to them. Each
 * builder creates its widgets and stores them in the Authentication controller, which is the state
 * they share. Submitting a field goes to the SplashManager instead, which is reached through the
 * controller and so must be set before the forms are built. The two dialogs and the busy cover
 * start hidden on the canvas.
 */
#include "content/screens/accounts/SignInForms.h"

#include "content/screens/splash/SplashScreens.h"
#include "engine/ui/Ui.h"
#include "game/accounts/Authentication.h"
#include "game/accounts/signin/SplashManager.h"

namespace {

constexpr int kEmailLimit = 254;
constexpr int kPasswordLimit = 128;
constexpr int kUsernameLimit = 24;

// Caption and input sit in a column of their own, so the small gap of 8 holds them together
// whatever spacing the form uses.
InputField& AddField(Object& form, std::string_view captionKey, std::string name, int limit) {
    auto& group = ui::Column(form, 8);
    ui::Note(group, Tr(captionKey));
    return ui::InputField(group).Named(std::move(name)).Limit(limit);
}

/// Its own Latin text runs left to right in either language.
InputField& AddEmailField(Object& form) {
    InputField& field = AddField(form, "form.email", "Email", kEmailLimit).LeftToRight();
    field.placeholder->SetText("name@example.com");
    return field;
}

InputField& AddPasswordField(Object& form, std::string_view captionKey, std::string name) {
    // Passwords run left to right in either language, like the e-mail address.
    return AddField(form, captionKey, std::move(name), kPasswordLimit).Password().LeftToRight();
}

/// A red frame round the field, with a sign at its end.
Object& AddWarning(InputField& field) {
    auto& frame = ui::Outline(field, theme::kBad).Named("Warning").Hidden();
    ui::Icon(frame, "error", 40, theme::kBad).At(Anchor::Right, {theme::kGap, 0});
    return frame;
}

// Every listed field gets the same handler, so Enter submits the form from whichever field has the
// focus. The text handed to the handler is ignored. The member pointer is copied into it, while
// the manager is held by reference.
void SubmitOnEnter(std::initializer_list<InputField*> fields, SplashManager& splash, void (SplashManager::*submit)()) {
    for (InputField* field : fields)
        field->onSubmit.Add(splash, [&splash, submit](const std::string&) { (splash.*submit)(); });
}

void BuildLoginForm(Box& form, Authentication& authentication) {
    InputField& email = AddEmailField(form);
    InputField& password = AddPasswordField(form, "form.password", "Password");
    // Coloured as a link: a clear background with accent text, aligned to the end of the form.
    auto& forgot = ui::Button(form, Tr("form.forgot")).Colors(theme::kClear, theme::kAccent).AlignSelf(Align::End);
    forgot.OnClick(authentication, &Authentication::OpenForgotPanel).label->FontSize(32);
    forgot.GetBox().Pad({8, 0});
    // Dereferences `splashManager`, which is why it must be set before this runs. The same holds
    // for the sign-up form.
    SubmitOnEnter({&email, &password}, *authentication.splashManager, &SplashManager::OnTryToLogin);

    authentication.loginEmailField = email;
    authentication.loginPasswordField = password;
    authentication.loginEmailFieldWarning = AddWarning(email);
    authentication.loginPasswordFieldWarning = AddWarning(password);
}

// The order of creation is the order on the screen. Both password fields have the same limit of
// 128, so a password that fits the first can be repeated in full in the second.
void BuildSignUpForm(Box& form, Authentication& authentication) {
    InputField& username = AddField(form, "form.username", "Username", kUsernameLimit);
    InputField& email = AddEmailField(form);
    InputField& password = AddPasswordField(form, "form.new_password", "Password");
    InputField& confirmation = AddPasswordField(form, "form.confirm_password", "Confirmation");
    ui::Note(form, Tr("form.keeps_progress")).Wrap();
    SubmitOnEnter({&username, &email, &password, &confirmation}, *authentication.splashManager,
                  &SplashManager::OnTryToSignup);

    authentication.singUpUserNameField = username;
    authentication.singUpEmailField = email;
    authentication.singUpPasswordField = password;
    authentication.singUpConfirmPasswordField = confirmation;
    // The username gets no warning frame, unlike the other three fields.
    authentication.signUpEmailFieldWarning = AddWarning(email);
    authentication.signUpPasswordFieldWarning = AddWarning(password);
    authentication.signUpConfirmPasswordFieldWarning = AddWarning(confirmation);
}

void BuildForgotPanel(Object& canvas, Authentication& authentication) {
    auto& dialog = ui::Dialog(canvas, Tr("form.forgot")).Named("Forgot Panel").Hidden();
    ui::Paragraph(dialog, Tr("form.forgot_body")).Centered();
    // Closes the dialog by itself, without a call to the controller.
    ui::PrimaryButton(dialog, Tr("common.ok")).Cancels().Hides(dialog);
    authentication.resetPasswordPanel = dialog.GetObject();
}

void BuildErrorPanel(Object& canvas, Authentication& authentication) {
    auto& dialog = ui::Dialog(canvas, Tr("auth.error_title")).Named("Error Panel").Hidden();
    // The dialog's title and message are handed over so that the controller can set the text for
    // each error. The message is created empty.
    authentication.authenticationErrorTitleLocalizer = ui::TitleOf(dialog);
    authentication.authenticationErrorMessageLocalizer = ui::Paragraph(dialog).Named("Message").FontSize(36).Centered();
    // Goes through the controller instead of hiding the dialog directly, as the button of the
    // forgot panel does.
    ui::PrimaryButton(dialog, Tr("common.ok"))
        .Cancels()
        .OnClick(authentication, &Authentication::ResetAuthenticationErrorPanel);
    authentication.invalidCredentialsPanel = dialog.GetObject();
}

// A stretched scrim over the canvas. It is created after the dialogs and the forms' fields.
void BuildBusyIndicator(Object& canvas, Authentication& authentication) {
    auto& cover =
        ui::Column(canvas, theme::kPadding).Named("Busy").Stretch().Centered().Background(theme::kScrim, 0).Hidden();
    ui::Spinner(cover);
    ui::Heading(cover, Tr("form.connecting"));
    authentication.connectionLoading = cover.GetObject();
}

}  // namespace

void BuildSignInForms(Object& canvas, const SplashForms& forms, Authentication& authentication) {
    BuildLoginForm(forms.login, authentication);
    BuildSignUpForm(forms.signUp, authentication);
    BuildForgotPanel(canvas, authentication);
    BuildErrorPanel(canvas, authentication);
    BuildBusyIndicator(canvas, authentication);
}
