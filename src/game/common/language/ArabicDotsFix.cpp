/*
 * Watches the label's text at each late update and replaces the four Farsi Yeh forms with their
 * Arabic counterparts, remembering its own result so that unchanged text costs one comparison.
 */
#include "game/common/language/ArabicDotsFix.h"

#include "engine/core/Text.h"
#include "engine/ui/Label.h"

namespace {

// Each letter has four forms in a row: isolated, final, initial and medial.
constexpr char32_t kFarsiYeh = 0xFBFC;
constexpr char32_t kArabicYeh = 0xFEF1;
constexpr char32_t kForms = 4;

}  // namespace

void ArabicDotsFix::OnCreate() {
    label = Get<Label>();
    if (!label) Log::Error("[ArabicDotsFix] {} has no label.", GetObject().name);
}

void ArabicDotsFix::OnLateUpdate() {
    if (!label || label->GetText() == lastText) return;
    std::u32string letters = Text::Decode(label->GetText());
    for (char32_t& letter : letters) {
        // Both blocks list the forms in the same order, so one offset serves: 0xFBFD, the final
        // form, becomes 0xFEF2.
        if (letter >= kFarsiYeh && letter < kFarsiYeh + kForms) letter += kArabicYeh - kFarsiYeh;
    }
    lastText = Text::Encode(letters);
    if (lastText != label->GetText()) label->SetText(lastText);
}
