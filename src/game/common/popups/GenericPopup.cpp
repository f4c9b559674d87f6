/*
 * Shows one alert of a fixed list, in Arabic or English by the player's language, with the font
 * and reading direction to match.
 */
#include "game/common/popups/GenericPopup.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "game/common/language/LocalizationManager.h"

namespace {

Ref<GenericPopup> instance;

}  // namespace

GenericPopup* GenericPopup::Instance() {
    return instance;
}

void GenericPopup::ShowPopup(AlertEnum alert) {
    SetActive(popup, true);
    SetAlertText(alert);
}

void GenericPopup::ClosePopup() {
    SetActive(popup, false);
}

void GenericPopup::SetAlertText(AlertEnum alert) {
    if (!bodyText) return;
    const auto found = std::ranges::find(alerts, alert, &Alerts::alertType);
    // An alert with no entry in the list shows an empty text.
    const Alerts entry = found != alerts.end() ? *found : Alerts{};
    // `None` is written as the plain word "None", so it keeps the English font and direction in
    // both languages.
    const bool arabic = alert != AlertEnum::None && !LocalizationManager::PrefersEnglish();

    bodyText->format.font = arabic ? arabicFont : englishFont;
    bodyText->format.direction = arabic ? TextDirection::RightToLeft : TextDirection::LeftToRight;
    bodyText->SetText(alert == AlertEnum::None ? "None" : arabic ? entry.arabicAlert : entry.englishAlert);
}

void GenericPopup::OnCreate() {
    instance = this;
}
