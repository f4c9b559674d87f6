/*
 * Builds the terms dialog with its two agreements and hands its controls to a
 * TermsAndPrivacyManager. Toggles, buttons and the dialog itself are stored by reference, and no
 * click is handled here.
 */
#include "content/screens/splash/TermsPanel.h"

#include "engine/platform/Settings.h"
#include "engine/ui/Ui.h"
#include "game/shell/splash/TermsAndPrivacyManager.h"

namespace {

// Both references are written into the manager's fields. The toggle grows, which pushes the read
// button to the end of the row.
void AddAgreement(Object& dialog, Caption text, Ref<Toggle>& toggle, Ref<Button>& readButton) {
    auto& row = ui::CardRow(dialog);
    toggle = ui::Toggle(row, std::move(text)).Grow();
    readButton = ui::Button(row, Tr("terms.read")).WithIcon("open_in_new");
}

}  // namespace

void BuildTermsPanel(Object& panel) {
    // The manager lives on the panel, not on the dialog, because the dialog starts hidden and
    // something outside it has to bring it up.
    auto& terms = panel.Add<TermsAndPrivacyManager>();
    terms.termsOfUseURL = Settings::Current().termsUrl;
    terms.privacyPolicyURL = Settings::Current().privacyUrl;

    auto& canvas = ui::ScreenCanvas("Terms Canvas", ui::kPopupOrder, &panel);
    auto& dialog = ui::Dialog(canvas, Tr("terms.title"), 1040).Named("Terms Panel").Hidden();
    ui::Paragraph(dialog, Tr("terms.description")).Centered().Tint(theme::kMuted);
    AddAgreement(dialog, Tr("terms.agree_terms"), terms.termsOfUseToggle, terms.termsOfUseButton);
    AddAgreement(dialog, Tr("terms.agree_privacy"), terms.privacyPolicyToggle, terms.privacyPolicyButton);
    terms.acceptButton = ui::PrimaryButton(dialog, Tr("terms.accept"));
    terms.termsPrivacyPanel = dialog.GetObject();
}
