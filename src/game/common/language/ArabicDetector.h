#pragma once

#include "engine/text/Script.h"
#include "engine/ui/Label.h"

/// Gives the room-name field the font and direction of what is being typed into it.
class ArabicDetector : public Component {
public:
    Ref<Label> roomNameFieldText;
    Font englishFont = Font::Latin;
    Font arabicFont = Font::Arabic;

    static bool ContainsArabic(std::string_view text) { return script::ContainsArabic(text); }

    /// Listens to the field's `onValueChanged`.
    void OnEnterText(const std::string& text) {
        if (!roomNameFieldText) return;
        const bool arabic = ContainsArabic(text);
        roomNameFieldText->format.font = arabic ? arabicFont : englishFont;
        roomNameFieldText->format.direction = arabic ? TextDirection::RightToLeft : TextDirection::LeftToRight;
        roomNameFieldText->SetText(text);
    }
};
