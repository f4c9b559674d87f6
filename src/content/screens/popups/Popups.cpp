/*
 * Builds three sets of popups, each on a canvas of its own: alerts with a wait notice, a question
 * to confirm, and a generic notice. The dialogs start hidden, and each set's component receives
 * the objects and labels it needs to fill and show them.
 */
#include "content/screens/popups/Popups.h"

#include "content/sounds/Sounds.h"
#include "engine/scene/BuildScope.h"
#include "engine/ui/Ui.h"
#include "game/audio/ButtonSounds.h"
#include "game/common/language/ArabicDotsFix.h"
#include "game/common/popups/AlertManager.h"
#include "game/common/popups/ConfirmPopup.h"
#include "game/common/popups/GenericPopup.h"

namespace {

constexpr float kMessageSize = 36;
constexpr float kEmblemSize = 96;

// The text comes later, so the label may grow from 96 to 560 in height. The wait popup sets the
// minimum back to 0.
Label& AddMessage(Box& dialog) {
    return ui::Paragraph(dialog).Named("Message").FontSize(kMessageSize).Centered().MinSize(0, 96).MaxHeight(560);
}

}  // namespace

void BuildAlerts(AlertManager& alerts) {
    auto& canvas = ui::ScreenCanvas("Alert Canvas", ui::kAlertOrder, &alerts.GetObject());

    auto& waiting = ui::Dialog(canvas, {}, 640).Named("Wait Popup").Hidden();
    ui::Spinner(waiting);
    alerts.waitPopuptext = AddMessage(waiting).MinSize(0, 0);
    alerts.waitingPopup = waiting.GetObject();

    auto& alert = ui::Dialog(canvas, {}).Named("Alert").Hidden();
    ui::Icon(alert, "info", kEmblemSize, theme::kAccent);
    alerts.text = AddMessage(alert);
    alerts.text->GetObject().Add<ArabicDotsFix>();
    // Hides the alert directly, without a call to the AlertManager.
    ui::PrimaryButton(alert, Tr("common.ok")).Cancels().Hides(alert).GetObject().Add<UIButtonSfx>().clickClip =
        sounds::Click();
    alerts.popup = alert.GetObject();
}

ConfirmPopup& BuildConfirmPopup(Object& parent) {
    // The generic popup's canvas is 10 higher in order, so it lies over this one when both are
    // open.
    auto& canvas = ui::ScreenCanvas("Confirm Canvas", ui::kPopupOrder + 50, &parent);
    auto& dialog = ui::Dialog(canvas, Tr("common.are_you_sure")).Named("Confirm Popup").Hidden();
    auto& body = AddMessage(dialog);
    auto& answers = ui::Row(dialog);

    // Lives until the function returns, so it spans both the adding of ConfirmPopup and the
    // filling of its fields; keep those lines below it.
    const BuildScope scope;
    auto& popup = canvas.GetObject().Add<ConfirmPopup>();
    popup.root = dialog.GetObject();
    popup.titleLabel = ui::TitleOf(dialog);
    popup.bodyLabel = body;
    popup.cancelButton = ui::Button(answers, Tr("common.cancel")).Named("Cancel").Grow().Cancels();
    popup.confirmButton = ui::PrimaryButton(answers, Tr("common.confirm")).Named("Confirm").Grow();
    return popup;
}

GenericPopup& BuildGenericPopup(Object& parent) {
    auto& canvas = ui::ScreenCanvas("Generic Popup Canvas", ui::kPopupOrder + 60, &parent);
    auto& popup = canvas.GetObject().Add<GenericPopup>();
    // Each entry pairs an alert with its English and then its Arabic text, so a new alert needs
    // both.
    popup.alerts = {{AlertEnum::InternetConnection, "No internet connection. Check your network and try again.",
                     "لا يوجد اتصال بالإنترنت. تحقق من الشبكة وحاول مرة أخرى."}};

    auto& dialog = ui::Dialog(canvas, {}).Named("Generic Popup").Hidden();
    ui::Icon(dialog, "wifi_off", kEmblemSize, theme::kBad);
    popup.bodyText = AddMessage(dialog);
    // Closes through the component and not by hiding the dialog, so ClosePopup runs each time the
    // button is used.
    ui::PrimaryButton(dialog, Tr("common.ok")).Cancels().OnClick(popup, &GenericPopup::ClosePopup);
    popup.popup = dialog.GetObject();
    return popup;
}
