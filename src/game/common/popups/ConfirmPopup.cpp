/*
 * Fills one popup with a question, waits for either button and calls the callback that belongs to
 * it. Both kinds of show end in ShowInternal; with `suspendLocalizers` it first saves the labels'
 * captions, and Hide or the next show puts them back.
 */
#include "game/common/popups/ConfirmPopup.h"

#include "engine/core/Text.h"
#include "engine/scene/Scene.h"
#include "engine/ui/widgets/Button.h"
#include "game/common/language/LocaleFontSwitcher.h"

namespace {

Label* GetButtonLabel(const Button* button) {
    return button ? button->GetInChildren<Label>(Search::IncludeInactive) : nullptr;
}

}  // namespace

void ConfirmPopup::Show(Caption title, Caption body, Callback confirm, Callback cancel, Caption confirmText,
                        Caption cancelText) {
    ShowInternal(title, body, confirm, cancel, confirmText, cancelText, false);
}

void ConfirmPopup::ShowRuntimeLocalized(Caption title, Caption body, Callback confirm, Callback cancel,
                                        Caption confirmText, Caption cancelText) {
    ShowInternal(title, body, confirm, cancel, confirmText, cancelText, true);
}

void ConfirmPopup::ShowInternal(Caption title, Caption body, Callback confirm, Callback cancel, Caption confirmText,
                                Caption cancelText, bool suspendLocalizers) {
    // This comes before the captions are saved below: otherwise a second show without a Hide would
    // save the first show's texts as the labels' own.
    RestoreSuspendedLocalizers();
    onConfirm = std::move(confirm);
    onCancel = std::move(cancel);
    if (titleLabel) titleLabel->SetVisible(!Text::IsBlank(title.Resolve()));

    const std::pair<Label*, Caption> texts[] = {{titleLabel, title},
                                                {bodyLabel, body},
                                                {GetButtonLabel(confirmButton), confirmText},
                                                {GetButtonLabel(cancelButton), cancelText}};
    for (const auto& [label, text] : texts) {
        if (label && suspendLocalizers) suspendedLocalizers.emplace_back(label, label->GetCaption());
        LocaleFontSwitcher::ApplyLocalizedText(label, text);
    }
    SetActive(root, true);
}

void ConfirmPopup::Hide() {
    SetActive(root, false);
    RestoreSuspendedLocalizers();
    onConfirm = nullptr;
    onCancel = nullptr;
}

void ConfirmPopup::OnCreate() {
    if (!root) root = GetObject();
    if (confirmButton) confirmButton->onClick.Add(*this, [this] { Answer(onConfirm); });
    if (cancelButton) cancelButton->onClick.Add(*this, [this] { Answer(onCancel); });
    root->SetActive(false);
}

// Takes the callback by value, since Hide clears the members. Hiding first lets the callback open
// this popup again with a new question without that being closed at once.
void ConfirmPopup::Answer(Callback callback) {
    Hide();
    if (callback) callback();
}

void ConfirmPopup::RestoreSuspendedLocalizers() {
    // The list is emptied as it is taken, so a second call changes nothing. Labels that are gone
    // are skipped.
    for (auto& [label, caption] : std::exchange(suspendedLocalizers, {})) {
        if (label) label->SetText(std::move(caption));
    }
}
