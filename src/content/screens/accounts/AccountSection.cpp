/*
 * Builds the settings card that holds the language tabs and the account buttons. The tabs act
 * through a LanguageButton each and follow the language change event, while the account buttons
 * call the GarageAccountManager placed on the card. That manager also receives the objects of the
 * buttons, which share two corners between the signed-in and the guest state.
 */
#include "content/screens/accounts/AccountSection.h"

#include "engine/text/Language.h"
#include "engine/ui/Ui.h"
#include "game/accounts/GarageAccountManager.h"
#include "game/common/language/LanguageButton.h"

namespace {

constexpr float kSectionPadding = 32;
constexpr float kCaptionWidth = 360;
constexpr float kChoiceWidth = 640;
// The caption and the choice fill the row exactly: 360 + 640 = 1000. With the padding on both
// sides the card is 1064 wide.
constexpr float kInnerWidth = kCaptionWidth + kChoiceWidth;
constexpr float kRowHeight = theme::kTouchSize;

void AddLanguageTab(Box& strip, std::string name, std::string_view code, const char* caption) {
    auto& tab = ui::Tab(strip, caption).Named(std::move(name));
    auto& choice = tab.GetObject().Add<LanguageButton>();
    choice.code = code;
    tab.OnClick(choice, &LanguageButton::Apply);
    // The tab is captured by reference and is also the owner given to the listener. The code is
    // copied as a view, so its characters must outlive the tab.
    const auto showChoice = [&tab, code] { ui::ShowTabAsChosen(tab, language::Selected() == code); };
    language::OnChanged().Add(tab, showChoice);
    // The event reports later changes only, so the first state is set by hand.
    showChoice();
}

/// The choice hangs off the end of its caption, whose box is the column that the e-mail row's caption lines up with.
void AddLanguageRow(Box& section) {
    auto& caption = ui::Stack(section).Named("Language").Size(kCaptionWidth, kRowHeight).AlignSelf(Align::Start);
    ui::Label(caption, Tr("account.language")).Stretch();
    auto& strip = ui::TabStrip(caption).At(Anchor::Left, {kCaptionWidth, 0}).Width(kChoiceWidth);
    AddLanguageTab(strip, "English btn", language::kEnglish, "English");
    AddLanguageTab(strip, "Arabic btn", language::kArabic, "العربية");
}

}  // namespace

void BuildAccountSection(Object& parent) {
    auto& section = ui::Card(parent).Named("Account Section").Pad(kSectionPadding).Gap(theme::kPadding);
    section.Width(kInnerWidth + 2 * kSectionPadding).AlignSelf(Align::Start);
    auto& account = section.GetObject().Add<GarageAccountManager>();
    AddLanguageRow(section);

    // A guest's note takes the place that a registered player's address has, above the buttons.
    auto& actions = ui::Stack(section).Height(2 * kRowHeight + theme::kPadding);
    auto& guest = ui::Group(actions, "Guest");
    ui::Paragraph(guest, Tr("account.guest_note"))
        .Tint(theme::kMuted)
        .At(Anchor::TopLeft)
        .Size(kInnerWidth, kRowHeight);
    // This is the whole guest group, so the note and the sign-up button inside it are switched
    // together.
    account.signUpButton = guest.GetObject();

    // Two buttons and one gap fill the inner width, so a left and a right button never overlap.
    const auto place = [](Button& button, Vec2 corner) -> Button& {
        return button.At(corner).Width((kInnerWidth - theme::kGap) / 2);
    };
    // Sign-up runs the same Login as the login button.
    place(ui::PrimaryButton(guest, Tr("account.sign_up")), Anchor::BottomRight)
        .OnClick(account, &GarageAccountManager::Login);
    account.loginButton = place(ui::Button(actions, Tr("account.login")), Anchor::BottomLeft)
                              .OnClick(account, &GarageAccountManager::Login)
                              .GetObject();
    account.signOutButton = place(ui::Button(actions, Tr("account.sign_out")), Anchor::BottomLeft)
                                .OnClick(account, &GarageAccountManager::SignOut)
                                .GetObject();
    account.deleteAccountButton = place(ui::DangerButton(actions, Tr("account.delete")), Anchor::BottomRight)
                                      .OnClick(account, &GarageAccountManager::DeleteAccount)
                                      .GetObject();
}
