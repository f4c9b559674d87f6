#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "game/accounts/signin/SignInError.h"
#include "net/backend/Session.h"

class InputField;
class Label;
class SplashManager;

/// The splash scene's sign-in controller. It makes the backend client, continues the stored session when there is one,
/// and otherwise serves the three ways in. What the garage needs of it is static, and so outlasts the scene.
class Authentication : public Component {
public:
    using SignInCallback = std::function<void(bool signedIn)>;
    using SignUpCallback = std::function<void(bool signedIn, const std::string& message)>;

    static constexpr Color UsernameErrorColor{1.f, 0.58f, 0.58f, 1.f};

    /// Covers the screen while a request runs, which is what keeps a form from being sent twice.
    Ref<Object> connectionLoading;
    Ref<InputField> loginEmailField;
    Ref<InputField> loginPasswordField;
    Ref<InputField> singUpPasswordField;
    Ref<InputField> singUpConfirmPasswordField;
    Ref<InputField> singUpEmailField;
    Ref<InputField> singUpUserNameField;
    Ref<Object> loginEmailFieldWarning;
    Ref<Object> loginPasswordFieldWarning;
    Ref<Object> signUpEmailFieldWarning;
    Ref<Object> signUpPasswordFieldWarning;
    Ref<Object> signUpConfirmPasswordFieldWarning;
    Ref<Object> resetPasswordPanel;
    Ref<Object> invalidCredentialsPanel;
    Ref<Label> authenticationErrorTitleLocalizer;
    Ref<Label> authenticationErrorMessageLocalizer;
    Ref<SplashManager> splashManager;

    /// Null outside the splash scene.
    static Ref<Authentication> Instance();

    Task<> SignInAnonymously(SignInCallback callback);
    /// These two show what is wrong with their form, and then do not call back.
    void LoginWithEmailAndPassword(SignInCallback callback);
    /// Upgrades this device's guest account when it has one, so that the progress stays; else makes a new account.
    void SignUpWithEmailAndPassword(SignUpCallback callback);

    void OpenForgotPanel();
    void ResetAuthenticationErrorPanel();
    void ClearInputFields();

    /// Leaves the account, keeping its local save, and loads the splash scene. A failure leaves the player signed in.
    static Task<> SignOut();
    static void LoadSplashAfterAccountExit();

    /// Makes a session current: opens its user's save slot, then stores its tokens. False leaves no session held.
    static bool ActivateAuthenticatedSession(backend::SessionPtr authenticatedSession, std::optional<bool> isGuest,
                                             const std::string& localEmail, bool requireFresh);
    /// Opens the save slot of the held session's user, or drops the session.
    static bool SelectSessionSaveSlot(std::optional<bool> isGuest, const std::string& localEmail, bool requireFresh);

    static bool IsPlausibleEmail(std::string_view email);
    /// Whether the active record names its player.
    static bool IsPlayerDataValid();

private:
    static constexpr char kUserIdKey[] = "UserID";
    static constexpr char kLastBackendKey[] = "sk2.backend.lastSignedIn";
    static constexpr char kRefusedBackendKey[] = "sk2.backend.refused";
    static constexpr size_t kMinPasswordLength = 8;

    enum class BootstrapEnd { SignedIn, LoginNeeded, Locked };

    struct SignUpForm {
        std::string email;
        std::string password;
        std::string username;  ///< canonical
    };

    struct SignUpResult {
        bool signedIn = false;
        std::string message;
    };

    void OnCreate() override;

    Task<> InitializeAuthenticationSafelyAsync();
    Task<BootstrapEnd> InitializeAuthenticationAsync();
    static Task<BootstrapEnd> ReconcileRestoredSave();
    /// Tells the features that wait for a signed-in player, as the seven-day reward does to make sure of its record.
    static void AnnounceSignIn();

    static Task<bool> SignInAsGuest();
    /// Whether the device was last signed in on another backend than the one in use.
    static bool IsBackendChanged();
    static Task<BootstrapEnd> SignInOnChangedBackend();
    /// Puts the last backend that let the device in back into the settings, and starts the game again with it.
    static bool ReturnToLastBackend();
    static void RememberBackend();
    Task<> Login(SignInCallback callback);
    Task<bool> LoginAndLoadSave(std::string email, std::string password);

    Task<> SignUp(SignUpCallback callback);
    Task<SignUpResult> Register(SignUpForm form);
    Task<SignUpResult> UpgradeGuest(SignUpForm form, backend::SessionPtr guest, bool needsPreparation);
    Task<SignUpResult> CreateFreshAccount(SignUpForm form);
    SignUpResult CompleteRegisteration(const SignUpForm& form, std::string successMessage);
    SignUpResult RefuseSignUp(const SignInError& error);

    /// Lets the guest credential open the held session's account. Nothing depends on its success.
    static Task<> LinkDeviceToAccountAsync();
    static void MarkRecordSignedIn(bool isGuest, std::string email);
    static void RememberUserId();

    void SetBusy(bool busy);
    /// Both show the error panel and mark the input that is to blame.
    void ShowLoginError(const SignInError& error);
    std::string ShowSignUpError(const SignInError& error);
    std::string ShowAuthenticationError(const std::string& key, std::string_view fallback);
    void MarkLoginField(SignInError::Field field);
    void MarkSignUpField(SignInError::Field field);
    void SetSignUpUsernameError(bool show);

    Color signUpUsernameDefaultColor;
};
