/*
 * Builds the splash screen on one canvas: the background and logo, the panels for language,
 * account, login, signup and guest, the policy warning and the loading wheel. The panels and the
 * warning start hidden, and each is stored in SplashManager, whose methods handle the clicks that
 * move between them. The two form panels are left without inputs, and the places for those are
 * returned to the caller. The terms dialog is built as part of the account panel.
 */
#include "content/screens/splash/SplashScreens.h"

#include "content/screens/Wordmark.h"
#include "content/screens/boot/SunsetRoad.h"
#include "content/screens/splash/TermsPanel.h"
#include "engine/platform/Settings.h"
#include "engine/text/Language.h"
#include "engine/ui/Ui.h"
#include "game/accounts/signin/SplashManager.h"
#include "game/common/language/LanguageButton.h"
#include "game/common/language/LanguageVariants.h"
#include "game/common/language/LocaleFontSwitcher.h"
#include "game/common/loading/SlowDrawing.h"
#include "game/common/widgets/RotateImage.h"
#include "game/shell/helpers/BuildNumberShower.h"
#include "game/shell/helpers/LinkOpeners.h"
#include "game/shell/splash/GameplayBlocker.h"

namespace {

constexpr float kSheetWidth = 840;
constexpr float kSheetMargin = 88;

/// A sheet down the reading side of the screen, which leaves the art in view. Children go into its middle.
Box& AddSheet(Object& canvas, std::string name) {
    // The outer group is what gets returned, stored and shown or hidden; the sheet inside follows
    // it.
    auto& panel = ui::Group(canvas, std::move(name)).Hidden();
    // Anchored to both left corners, so the sheet takes the full height of the screen while its
    // width stays at 840.
    auto& sheet = ui::Column(panel, theme::kPadding).Stretch(Anchor::BottomLeft, Anchor::TopLeft).Width(kSheetWidth);
    sheet.Pad({kSheetMargin, theme::kMargin}).Justify(Align::Center).Background(theme::kPanel, 0);
    // Redirects children added to the panel into the sheet. Without this line they would land
    // beside the sheet and miss its padding and centring.
    panel.GetRect().content = sheet.GetObject();
    return panel;
}

// A sheet with a title bar and a back button. `back` is the SplashManager method for leaving this
// particular sheet, so each caller passes its own.
Box& AddSubSheet(Object& canvas, std::string name, Caption title, SplashManager& splash,
                 void (SplashManager::*back)()) {
    auto& panel = AddSheet(canvas, std::move(name));
    auto& header =
        ui::Row(panel, theme::kPadding).At(Anchor::TopLeft, {theme::kMargin, 0}).Height(theme::kHeaderHeight);
    ui::IconButton(header, "arrow_back").Named("Back").Cancels().OnClick(splash, back);
    ui::Title(header, std::move(title));
    // The header is pinned to the corner and takes no room in the column, so the top padding is
    // raised to its height. Otherwise a tall form could run up beneath it.
    ui::ContentOf(panel).padding.top = theme::kHeaderHeight;
    return panel;
}

void BuildBackground(Object& canvas, SplashManager& splash) {
    splash.EnglishLoading = SunsetRoad(false);
    splash.ArabicLoading = SunsetRoad(true);
    splash.LoadingBG = {ui::Picture(canvas).Fitted(Fit::Cover).Stretch()};
    // Called once the two pictures and the target are in place, to set the first picture. The
    // listener below repeats the call at each change of language.
    splash.UpdateLoading();
    language::OnChanged().Add(splash, &SplashManager::UpdateLoading);

    auto& version = ui::Note(canvas).Tint(theme::kText).Shadow().At(Anchor::TopRight, {theme::kMargin, 32});
    version.GetObject().Add<LocaleLockAlignment>();
    version.GetObject().Add<BuildNumberShower>().buildNumberLabel = version;
}

// Both taglines are built in one column, the Arabic one hidden, so whichever is shown takes the
// same place.
void BuildLogo(Object& canvas, SplashManager& splash) {
    auto& logo = ui::Group(canvas, "Logo");
    auto& column = ui::Column(logo, theme::kPadding).At(Anchor::TopLeft, {160, 160});
    Wordmark(column, 280);
    auto& taglines = column.GetObject().Add<RTLTextRefreshOnEnable>();
    taglines.EnglishText = ui::Heading(column, "The street is yours").Shadow().GetObject();
    taglines.ArabicText = ui::Heading(column, "الشارع لك").Shadow().Hidden().GetObject();
    // A still picture, but for the loading wheel: it is drawn as slowly as the boot's notice while it shows.
    logo.GetObject().Add<StillScreen>();
    splash.LogoRoot = logo.GetObject();
}

void BuildLanguagePanel(Object& canvas, SplashManager& splash) {
    auto& panel = AddSheet(canvas, "Language Panel");
    ui::Icon(panel, "language", 112, theme::kAccent);
    // Both prompts are literal text and stand together, because at this point no language may have
    // been chosen yet.
    ui::Title(panel, "Choose your language").Centered();
    ui::Title(panel, "اختر لغتك").Centered().Height(112);
    // The code serves as the button's name, as the LanguageButton's code and as the argument to
    // the splash manager. It points to a string literal, so the copy in the click handler stays
    // valid after the loop.
    for (const auto& [code, name] : {std::pair{"ar", "العربية"}, {"en", "English"}}) {
        auto& button = ui::Button(panel, name).Named(code).Height(128);
        button.label->FontSize(56);
        auto& choice = button.GetObject().Add<LanguageButton>();
        choice.code = code;
        // One click has two effects: LanguageButton applies the language, and the splash manager
        // is told of the choice. The handler that applies it is added first.
        button.OnClick(choice, &LanguageButton::Apply).OnClick(splash, [&splash, code] {
            splash.SelectLanguage(code);
        });
    }
    splash.LanguagePanel = panel.GetObject();
}

// The text with the links is a neighbour of the tick button, not a child of it, so a press on a
// link is not a press on the tick.
void AddPolicyTick(Object& panel, SplashManager& splash) {
    auto& row = ui::Row(panel, 4);
    auto& tick =
        ui::IconButton(row, "check_box_outline_blank").Named("Policy Tick").Colors(theme::kClear, theme::kMuted);
    tick.OnClick(splash, &SplashManager::TogglePolicyAgreement).icon->Size(64);
    tick.GetObject().Add<GameplayBlocker>();
    // The filled box lies centred on the outlined one at the same size of 64 and starts hidden, so
    // the policy begins unticked. Showing this one object is enough to tick it.
    splash.tickImage = ui::Icon(tick, "check_box", 64, theme::kAccent).At(Anchor::Center).Hidden().GetObject();

    auto& links = ui::Paragraph(row, Tr("splash.policy_tick")).FontSize(30).Grow().GetObject().Add<TMPLinkOpener>();
    links.eulaUrl = Settings::Current().termsUrl;
    links.privacyUrl = Settings::Current().privacyUrl;
}

void BuildAccountPanel(Object& canvas, SplashManager& splash) {
    auto& panel = AddSheet(canvas, "Account Panel");
    Wordmark(panel, 160).AlignSelf(Align::Start);
    ui::Paragraph(panel, Tr("splash.welcome")).Tint(theme::kMuted);
    AddPolicyTick(panel, splash);
    // The manager keeps the guest, login and signup buttons as well as receiving their clicks.
    splash.guestButton =
        ui::PrimaryButton(panel, Tr("splash.guest")).Height(104).OnClick(splash, &SplashManager::OnGuestPressed);
    auto& accounts = ui::Row(panel);
    splash.loginButton =
        ui::Button(accounts, Tr("splash.login")).Grow().OnClick(splash, &SplashManager::OnLoginPressed);
    splash.signupButton =
        ui::Button(accounts, Tr("splash.signup")).Grow().OnClick(splash, &SplashManager::OnSignupPressed);

    auto& other =
        ui::Button(panel, Tr("splash.other_language")).WithIcon("language").Colors(theme::kClear, theme::kMuted);
    // Pinned to the corner, 88 - 32 = 56 from the left, so it stays out of the centred column
    // above.
    other.At(Anchor::BottomLeft, {kSheetMargin - 32, 32}).OnClick(splash, &SplashManager::OnLanguageBtnPressed);

    // Part of this panel, so that the terms come up once the language has been chosen.
    BuildTermsPanel(panel);
    splash.AccountPanel = panel.GetObject();
}

SplashForms BuildFormPanels(Object& canvas, SplashManager& splash) {
    auto& login = AddSubSheet(canvas, "Login Panel", Tr("splash.login"), splash, &SplashManager::OnLoginBack);
    auto& signUp = AddSubSheet(canvas, "Signup Panel", Tr("splash.signup"), splash, &SplashManager::OnSignupBack);
    // The empty columns are made before the submit buttons. Inputs added to them later therefore
    // stand above the buttons, where plain additions to the panel would end up below.
    const SplashForms forms{ui::Column(login), ui::Column(signUp)};
    ui::PrimaryButton(login, Tr("splash.login")).Named("Submit").OnClick(splash, &SplashManager::OnTryToLogin);
    ui::PrimaryButton(signUp, Tr("splash.create_account"))
        .Named("Submit")
        .OnClick(splash, &SplashManager::OnTryToSignup);
    splash.LoginPanel = login.GetObject();
    splash.SignupPanel = signUp.GetObject();
    return forms;
}

void BuildGuestPanel(Object& canvas, SplashManager& splash) {
    // Leaving by the back button counts as cancelling; the button below is the one that confirms.
    auto& panel = AddSubSheet(canvas, "Guest Panel", Tr("splash.guest"), splash, &SplashManager::OnGuestConfirmCancel);
    ui::Icon(panel, "person_outline", 144, theme::kAccent);
    ui::Paragraph(panel, Tr("splash.guest_note")).FontSize(36).Centered();
    ui::PrimaryButton(panel, Tr("splash.continue")).Height(104).OnClick(splash, &SplashManager::OnGuestConfirmOK);
    splash.GuestConfirmPanel = panel.GetObject();
}

void BuildPolicyWarning(Object& canvas, SplashManager& splash) {
    auto& dialog = ui::Dialog(canvas, {}).Named("Policy Warning").Hidden();
    // The dialog and its inner content have separate names. The manager is given the outer object,
    // so hiding it takes the content too.
    ui::ContentOf(dialog).Named("Guest Content Warning Panel");
    ui::Icon(dialog, "error_outline", 96, theme::kAccent);
    ui::Paragraph(dialog, Tr("splash.policy_warning")).Named("privacyy text").FontSize(36).Centered();
    ui::PrimaryButton(dialog, Tr("common.ok")).OnClick(splash, &SplashManager::AcceptPolicyWarning);
    splash.PolicyWarningPanel = dialog.GetObject();
}

void BuildLoadingIndicator(Object& canvas, SplashManager& splash) {
    auto& wheel = ui::Icon(canvas, "donut_large", 96).Named("Loading Indicator");
    // The pivot is in the middle so that the wheel turns in place instead of swinging round a
    // corner.
    wheel.At(Anchor::BottomRight, {96, 136}).Pivot(Anchor::Center);
    wheel.GetObject().Add<RotateImage>().targetImage = wheel;
    splash.LoadingIndicator = wheel.GetObject();
}

}  // namespace

SplashForms BuildSplashScreens(Object& canvas, SplashManager& splash) {
    BuildBackground(canvas, splash);
    BuildLogo(canvas, splash);
    BuildLanguagePanel(canvas, splash);
    BuildAccountPanel(canvas, splash);
    const SplashForms forms = BuildFormPanels(canvas, splash);
    BuildGuestPanel(canvas, splash);
    BuildPolicyWarning(canvas, splash);
    BuildLoadingIndicator(canvas, splash);
    return forms;
}
