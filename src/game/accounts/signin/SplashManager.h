#pragma once

#include "engine/scene/Component.h"
#include "engine/text/Caption.h"
#include "engine/ui/Sprite.h"
#include "game/common/SceneNames.h"

class AudioSource;
class Button;
class Label;
class Picture;

/// The screen of the "Splash" scene. The sign-in controller drives it: the logo while a session is restored, and the
/// language and account panels when the player has to sign in.
class SplashManager : public Component {
public:
    std::string nextSceneName = SceneNames::kGarage;
    float splashDuration = 5.f;  ///< s

    /// Showing one of these six hides the others.
    Ref<Object> LogoRoot;
    Ref<Object> LanguagePanel;
    Ref<Object> AccountPanel;
    Ref<Object> LoginPanel;
    Ref<Object> SignupPanel;
    Ref<Object> GuestConfirmPanel;

    Ref<Object> PolicyWarningPanel;
    Ref<Object> LoadingIndicator;
    Sprite ArabicLoading;
    Sprite EnglishLoading;
    std::vector<Ref<Picture>> LoadingBG;

    /// The privacy tick, which is not stored.
    bool policycheck = false;
    Ref<Object> tickImage;
    Ref<Button> loginButton;
    Ref<Button> signupButton;
    Ref<Button> guestButton;
    Ref<AudioSource> clickAudio;

    std::string ConnectionRequiredAr =
        "يجب الاتصال بالإنترنت عند تشغيل اللعبة لأول مرة. تحقق من اتصالك وحاول مرة أخرى.";
    std::string ConnectionRequiredEn =
        "An internet connection is required the first time you play. Please check your connection and try again.";

    /// The sign-in controller's three operations. Each reports its own errors and calls back once.
    std::function<void(std::function<void(bool)>)> logIn;
    std::function<void(std::function<void(bool, const std::string& message)>)> signUp;
    std::function<void(std::function<void(bool)>)> signInAsGuest;

    void BeginAuthenticationBootstrap();

    /// No session could be restored, so the player must sign in.
    void LoginAgain();
    void CompleteAuthenticationBootstrapAndLoadNextScene();

    /// There is neither a usable session nor a save: stays on the logo.
    void CompleteAuthenticationBootstrapLocked();
    void CheckTimeOut() { BeginLoadingNextScene(); }

    void SelectLanguage(std::string_view code);
    void OnLanguageBtnPressed();
    void UpdateLoading();

    void OpenAccountPanel();
    void TogglePolicyAgreement();
    void AcceptPolicyWarning();
    void OnLoginPressed() { ShowOnly(LoginPanel); }
    void OnSignupPressed() { ShowOnly(SignupPanel); }
    void OnGuestPressed();
    void OnLoginBack() { OpenAccountPanel(); }
    void OnSignupBack() { OpenAccountPanel(); }
    void HideLoginPanel() { OpenAccountPanel(); }
    void OnGuestConfirmCancel() { OpenAccountPanel(); }
    void OnTryToLogin();
    void OnTryToSignup();
    void OnGuestConfirmOK();
    void PlayClickAudio();

    /// Before the sign-in controller, which may call back from its own create hook.
    int Priority() const override { return -100; }

private:
    void OnCreate() override { BeginAuthenticationBootstrap(); }
    void OnEnable() override;
    void OnDisable() override;

    void InitializeSplash();
    Routine SplashFlow();
    void BeginLoadingNextScene();
    void ShowOnly(const Object* panel);
    void SetPolicyTick(bool ticked);
    void ApplyButtonRule();
    void ShowConnectionRequiredWarning();

    bool isLoading = false;
    bool authenticationBootstrapComplete = false;
    Job splashFlow;
    Ref<Label> policyBodyText;
    Caption policyBodyCaption;
};
