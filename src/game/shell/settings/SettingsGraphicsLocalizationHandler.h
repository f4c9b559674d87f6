#pragma once

#include "game/common/language/LanguageVariants.h"

/// Names the stored quality and texture levels in a label.
class SettingsGraphicsLocalizationHandler : public StringUpdateListener {
public:
    /// By level.
    std::vector<std::string> graphicsEnglish;
    std::vector<std::string> graphicsArabic;
    std::vector<std::string> texturesEnglish;
    std::vector<std::string> texturesArabic;
    Ref<Label> graphicsText;

    void UpdateText();
    void onstringUpdate() override { UpdateText(); }

    /// Empty for an index outside the list.
    static std::string SafeGet(const std::vector<std::string>& names, int index);
};
