/*
 * Looks up one plate by its index and writes its four strings to their labels, each in the font of
 * its script; without a catalogue it returns before it touches a label.
 */
#include "game/economy/rewards/RewardPlateView.h"

#include "engine/ui/Label.h"
#include "game/economy/catalogue/NumberPlatesSO.h"

std::string RewardPlateView::ConvertEnglishToArabicDigits(std::string_view text) {
    return ArabicDigits(text);
}

void RewardPlateView::SetupPlateUI() {
    if (!carPlates || plateIndex < 0 || plateIndex >= static_cast<int>(carPlates->plates.size())) return;
    const PlatesClass& plate = carPlates->plates[plateIndex];
    const auto write = [](const Ref<Label>& label, std::string_view text, Font font) {
        if (!label) return;
        label->format.font = font;
        label->SetText(std::string(text));
    };
    write(englishNumbers, plate.plateEnglishNumbers, englishFont);
    write(englishText, plate.plateEnglishText, englishFont);
    // The digits come from the Latin number, so the two rows cannot differ.
    write(arabicNumbers, ConvertEnglishToArabicDigits(plate.plateEnglishNumbers), arabicFont);
    write(arabicText, plate.plateArabicText, arabicFont);
}
