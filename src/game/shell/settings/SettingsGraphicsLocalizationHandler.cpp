/*
 * Builds a caption such as "Low | High" from the stored quality and texture levels, in English and
 * in Arabic, and puts it in the label.
 */
#include "game/shell/settings/SettingsGraphicsLocalizationHandler.h"

#include "engine/ui/Label.h"
#include "game/playerdata/DataHandler.h"

void SettingsGraphicsLocalizationHandler::UpdateText() {
    const auto store = DataHandler::Instance();
    if (!graphicsText || !store) return;
    // Both languages use the same indexes, so the English and Arabic lists must keep the same
    // level order.
    const auto describe = [&record = *store->inGameData](const auto& graphics, const auto& textures) {
        return SafeGet(graphics, record.graphicsSettings) + " | " + SafeGet(textures, record.texturesSettings);
    };
    graphicsText->SetText(
        Caption::Bilingual(describe(graphicsEnglish, texturesEnglish), describe(graphicsArabic, texturesArabic)));
}

std::string SettingsGraphicsLocalizationHandler::SafeGet(const std::vector<std::string>& names, int index) {
    return index >= 0 && index < std::ssize(names) ? names[index] : "";
}
