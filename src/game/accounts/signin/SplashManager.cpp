/*
 * Runs the splash screen as a set of panels of which one shows at a time, and guards the way to
 * the next scene. Two flags decide what the player may do: the bootstrap flag, which the public
 * bootstrap calls set and clear, and the policy tick, which a fresh load of the splash scene
 * clears. The three sign-in buttons answer only while both are set. LoginAgain starts a timed
 * routine from the logo to the language panel, and picking a language there opens the account
 * panel. Successful sign-ins end in BeginLoadingNextScene, which turns back until the bootstrap is
 * complete.
 */
#include "game/accounts/signin/SplashManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/Preferences.h"
#include "engine/render/ProgramVariants.h"
#include "engine/scene/SceneLoad.h"
#include "engine/text/Language.h"
#include "engine/ui/widgets/Button.h"
#include "game/common/language/LocaleFontSwitcher.h"
#include "game/common/language/LocalizationManager.h"
#include "game/common/loading/PADLoader.h"

namespace {

constexpr std::string_view kPolicyBodyPath = "Guest Content Warning Panel/privacyy text";

// Stores the code under the key that ShowConnectionRequiredWarning reads back, then switches the
// running language.
void ApplyLanguage(std::string_view code) {
    Preferences::SetString(LocalizationManager::LangKey, code);
    Preferences::Save();
    language::Select(code);
}

}  // namespace

void SplashManager::BeginAuthenticationBootstrap() {
    authenticationBootstrapComplete = false;
    isLoading = false;
    // A routine left over from an earlier LoginAgain would otherwise replace the logo with the
    // language panel when its delay ends.
    splashFlow.Stop();
    ShowOnly(LogoRoot);
    SetActive(LoadingIndicator, true);
    ApplyButtonRule();
}

void SplashManager::LoginAgain() {
    if (!IsAlive()) return;
    // True means that the attempt to restore a session is over, not that the player is signed in.
    // While it is false the buttons stay dead and a later sign-in could not load the next scene.
    authenticationBootstrapComplete = true;
    SetActive(LoadingIndicator, false);
    ApplyButtonRule();
    splashFlow.Stop();
    splashFlow = Start(SplashFlow());
}

void SplashManager::CompleteAuthenticationBootstrapAndLoadNextScene() {
    // Has to be set first, because BeginLoadingNextScene refuses to load while it is false.
    authenticationBootstrapComplete = true;
    ApplyButtonRule();
    BeginLoadingNextScene();
}

void SplashManager::CompleteAuthenticationBootstrapLocked() {
    authenticationBootstrapComplete = false;
    SetActive(LoadingIndicator, false);
    ShowOnly(LogoRoot);
    ApplyButtonRule();
}

void SplashManager::SelectLanguage(std::string_view code) {
    if (code.empty()) return;
    ApplyLanguage(code);
    OpenAccountPanel();
}

void SplashManager::OnLanguageBtnPressed() {
    ApplyLanguage(LocalizationManager::PrefersEnglish() ? language::kArabic : language::kEnglish);
}

void SplashManager::UpdateLoading() {
    for (Picture* background : LoadingBG) {
        if (background) background->sprite = LocalizationManager::PrefersEnglish() ? EnglishLoading : ArabicLoading;
    }
}

void SplashManager::OpenAccountPanel() {
    ShowOnly(AccountPanel);
    ApplyButtonRule();
}

void SplashManager::TogglePolicyAgreement() {
    SetPolicyTick(!policycheck);
}

void SplashManager::AcceptPolicyWarning() {
    SetPolicyTick(true);
    // Puts back the policy text that the connection warning replaced. The label is null until that
    // warning has been shown, and then there is nothing to restore.
    if (policyBodyText) policyBodyText->SetText(policyBodyCaption);
    SetActive(PolicyWarningPanel, false);
    OpenAccountPanel();
}

void SplashManager::OnGuestPressed() {
    if (policycheck) return ShowOnly(GuestConfirmPanel);
    // This panel is not one of the six that ShowOnly switches, so the current panel stays active
    // with it.
    SetActive(PolicyWarningPanel, true);
}

void SplashManager::OnTryToLogin() {
    logIn([self = Ref(*this)](bool succeeded) {
        // The answer can come after this screen is gone, so the callback holds a reference and
        // tests it before use.
        if (!self) return;
        // The tick is read when the answer arrives, not when the button was pressed, so clearing
        // it in between still holds the player back.
        if (!self->policycheck) return SetActive(self->PolicyWarningPanel, true);
        if (succeeded) self->BeginLoadingNextScene();
    });
}

void SplashManager::OnTryToSignup() {
    signUp([self = Ref(*this)](bool succeeded, const std::string& message) {
        if (!self) return;
        if (succeeded && self->policycheck) return self->BeginLoadingNextScene();
        Log::Warning("[SplashManager] {}", message);
    });
}

void SplashManager::OnGuestConfirmOK() {
    signInAsGuest([self = Ref(*this)](bool succeeded) {
        if (!self) return;
        if (succeeded && self->policycheck) return self->BeginLoadingNextScene();
        self->ShowConnectionRequiredWarning();
    });
}

void SplashManager::PlayClickAudio() {
    if (clickAudio) clickAudio->Play();
}

void SplashManager::OnEnable() {
    scene::OnLoaded.Add(*this, [this](const std::string& key) {
        if (key == SceneNames::kSplash) InitializeSplash();
    });
}

void SplashManager::OnDisable() {
    scene::OnLoaded.Remove(*this);
}

void SplashManager::InitializeSplash() {
    Log::Info("[SplashManager] Splash fully loaded. Initializing...");
    isLoading = false;
    SetPolicyTick(false);
    ShowOnly(LogoRoot);
    // The bootstrap starts at creation and may already be over when the scene reports itself
    // loaded. The flag is therefore read here and not reset.
    SetActive(LoadingIndicator, !authenticationBootstrapComplete);
}

Routine SplashManager::SplashFlow() {
    if (splashDuration > 0.f) {
        // Lives as long as this block, so the waiting pace covers just the delay and ends before
        // the language panel appears. A duration of zero or less skips both.
        const render::VariantBuilding building(render::VariantBuilding::Pace::Waiting);
        co_await RealSeconds(splashDuration);
    }
    ShowOnly(LanguagePanel);
}

void SplashManager::BeginLoadingNextScene() {
    if (!IsAlive()) return;
    if (!authenticationBootstrapComplete) {
        return Log::Warning("[SplashManager] Scene load blocked until authentication bootstrap completes.");
    }
    // Tests and sets in one step, so a timeout that follows a successful login does not load
    // twice. It comes after the bootstrap check so that a blocked call does not use up the one
    // load.
    if (std::exchange(isLoading, true)) return;
    SetActive(LoadingIndicator, true);
    if (const auto loader = PADLoader::Instance()) {
        loader->LoadScene(nextSceneName);
    } else {
        scene::Load(nextSceneName);
    }
}

void SplashManager::ShowOnly(const Object* panel) {
    for (Object* each : {LogoRoot, LanguagePanel, AccountPanel, LoginPanel, SignupPanel, GuestConfirmPanel}) {
        SetActive(each, each == panel);
    }
}

void SplashManager::SetPolicyTick(bool ticked) {
    policycheck = ticked;
    SetActive(tickImage, ticked);
    ApplyButtonRule();
}

void SplashManager::ApplyButtonRule() {
    for (Button* button : {loginButton, signupButton, guestButton}) {
        // A tick set during the bootstrap leaves the buttons dead until LoginAgain applies this
        // rule again, so whatever changes either flag must call it.
        if (button) button->interactable = authenticationBootstrapComplete && policycheck;
    }
}

void SplashManager::ShowConnectionRequiredWarning() {
    if (!PolicyWarningPanel) return;
    // Runs until the label is found, and keeps its caption before the text below is replaced.
    // Reading the caption on each call would store the warning as if it were the policy.
    if (!policyBodyText) {
        const Object* body = PolicyWarningPanel->Find(kPolicyBodyPath);
        policyBodyText = (body ? *body : *PolicyWarningPanel).GetInChildren<Label>();
        if (policyBodyText) policyBodyCaption = policyBodyText->GetCaption();
    }
    PolicyWarningPanel->SetActive(true);
    const std::string code = Preferences::GetString(LocalizationManager::LangKey, language::kArabic);
    // A prefix test, so a stored code with a region after the Arabic code still counts as Arabic.
    // Arabic is also the default when nothing is stored.
    const bool arabic = code.starts_with(language::kArabic);
    LocaleFontSwitcher::ApplyLocalizedText(policyBodyText, arabic ? ConnectionRequiredAr : ConnectionRequiredEn);
}
