/*
 * Swaps objects, sprites, fonts or spacing between an English and an Arabic variant. Two of the
 * components choose when they are enabled; the others derive from `StringUpdateListener` and
 * choose again at each language change. All but `RTLTextRefreshOnEnable` read the stored
 * preference through `PrefersEnglish`, which `SelectLanguage` writes before it switches, so
 * listeners see the new choice.
 */
#include "game/common/language/LanguageVariants.h"

#include "engine/scene/Scene.h"
#include "engine/text/Language.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "game/common/language/LocalizationManager.h"

void RTLTextRefreshOnEnable::OnEnable() {
    const LocalizationManager* manager = LocalizationManager::Instance();
    if (!manager) return;
    const bool arabic = manager->CurrentLanguageCode() == language::kArabic;
    SetActive(ArabicText, arabic);
    SetActive(EnglishText, !arabic);

    Log::Info("[RTLTextRefreshOnEnable] Refreshed {}", GetObject().name);
    if (const Object* shown = arabic ? ArabicText : EnglishText) {
        Log::Info("[RTLTextRefreshOnEnable] Showing {}", shown->name);
    }
}

void ImageLocalizationHandling::OnEnable() {
    if (image) image->sprite = LocalizationManager::PrefersEnglish() ? englishSprite : arabicSprite;
}

void StringUpdateListener::OnStart() {
    language::OnChanged().Add(*this, &StringUpdateListener::onstringUpdate);
    // The texts may have been resolved before this component started, so it adapts once without
    // waiting for the event.
    onstringUpdate();
}

void LocalizedImageReplacer::onstringUpdate() {
    SetActive(ArabicBg, !LocalizationManager::PrefersEnglish());
    SetActive(EnglishBg, LocalizationManager::PrefersEnglish());
}

void FontReplacer::onstringUpdate() {
    if (auto* label = Get<Label>())
        label->format.font = LocalizationManager::PrefersEnglish() ? englishFont : arabicFont;
}

void GarageButtonSetter::onstringUpdate() {
    Log::Warning("Setting character Spacing");
    // The default of 15 becomes 0.15 em; English returns to zero.
    if (text) text->format.letterSpacing = LocalizationManager::PrefersEnglish() ? 0.f : ArabicTextSpacing / 100.f;
}
