/*
 * Stacks the name in both scripts over two fading strokes and hands the two titles to a
 * LocalizedImageReplacer. The Arabic title starts hidden, so only the English one shows at first.
 */
#include "content/screens/Wordmark.h"

#include "engine/ui/Ui.h"
#include "game/common/language/LanguageVariants.h"

Box& Wordmark(Object& parent, float size) {
    auto& mark = ui::Column(parent, size * 0.03f).Named("Wordmark");
    auto& english = ui::Title(mark, "SKARVEL").FontSize(size).Centered().Shadow();
    english.format.italic = true;
    english.format.letterSpacing = 0.05f;
    auto& arabic = ui::Title(mark, "سكارفل").FontSize(size).Centered().Shadow().Hidden();

    auto& variants = mark.GetObject().Add<LocalizedImageReplacer>();
    variants.EnglishBg = english.GetObject();
    variants.ArabicBg = arabic.GetObject();

    // The strokes scale with the letters: at size 100 each is 4 high.
    for (const Color color : {theme::kAccent, theme::kBad}) {
        ui::Shape(mark, color, Picture::kRound).Height(size * 0.04f).GradientAcross(color, color.WithAlpha(0));
    }
    return mark;
}
