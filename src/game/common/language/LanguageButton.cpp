/*
 * Passes its language code to `LocalizationManager` when applied. On creation, a button for Arabic
 * also prepares its labels: the first one found is fixed to the Arabic font and direction, and the
 * rest are hidden.
 */
#include "game/common/language/LanguageButton.h"

#include "engine/core/Text.h"
#include "engine/text/Language.h"
#include "engine/ui/Label.h"
#include "game/common/language/LocaleFontSwitcher.h"
#include "game/common/language/LocalizationManager.h"

void LanguageButton::Apply() {
    if (auto* manager = LocalizationManager::Instance()) manager->SelectLanguage(code);
}

void LanguageButton::OnCreate() {
    if (!Text::EqualsIgnoreCase(code, language::kArabic)) return;
    const std::vector<Label*> labels = GetObject().GetAllInChildren<Label>(Search::IncludeInactive);
    if (labels.empty()) return;

    Label& arabic = *labels.front();
    // Without this marker `LocaleFontSwitcher` would put the label back into the selected
    // language's font.
    arabic.GetObject().GetOrAdd<LocaleNoSwitch>();
    arabic.format.font = Font::Arabic;
    arabic.format.direction = TextDirection::RightToLeft;
    for (Label* label : labels) label->SetVisible(label == &arabic);
}
