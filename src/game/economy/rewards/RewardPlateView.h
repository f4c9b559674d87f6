#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/text/Font.h"

class Label;
struct CarPlateScriptable;

/// Draws one number plate of the catalogue as a reward's picture: its Latin numbers and text, and the numbers again
/// in Arabic-Indic digits beside its Arabic text.
class RewardPlateView : public Component {
public:
    int plateIndex = 0;
    std::shared_ptr<const CarPlateScriptable> carPlates;
    Ref<Label> englishNumbers;
    Ref<Label> englishText;
    Ref<Label> arabicNumbers;
    Ref<Label> arabicText;
    Font englishFont = Font::Latin;
    Font arabicFont = Font::Arabic;

    /// Leaves the labels as they are for a plate index outside the catalogue.
    void SetupPlateUI();
    /// Each of '0' to '9' becomes its Arabic-Indic digit, U+0660 to U+0669; everything else stays.
    static std::string ConvertEnglishToArabicDigits(std::string_view text);

private:
    void OnEnable() override { SetupPlateUI(); }
};
