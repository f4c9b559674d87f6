/*
 * Builds the two canvases shown while the game starts, each on the object of the loader that
 * drives it. The widgets are stored in the loader's fields, and nothing here hides or advances
 * them.
 */
#include "content/screens/boot/BootScreens.h"

#include "engine/ui/Ui.h"
#include "game/common/loading/PADLoader.h"
#include "game/common/loading/SceneLoader.h"

void BuildDisclaimer(PADLoader& loader) {
    auto& canvas = ui::ScreenCanvas("Boot Canvas", ui::kLoadingOrder, &loader.GetObject());

    // Created before the notice, which therefore lies over it.
    auto& waiting = ui::Group(canvas, "Loading").Background(theme::kBackdrop, 0);
    ui::Spinner(waiting).At(Anchor::Center);
    loader.splashScreenLoading = waiting.GetObject();

    // No language has been chosen on the first start, so the notice is in both.
    auto& disclaimer = ui::Group(canvas, "Disclaimer").Background(theme::kBackdrop, 0);
    auto& text = ui::Column(disclaimer, 32).Width(1280).At(Anchor::Center);
    ui::Icon(text, "warning", 112, theme::kAccent).AlignSelf(Align::Center);
    // The notice is written out here instead of going through Tr, which would give one language
    // only.
    ui::Title(text, "Keep it in the game").Centered();
    ui::Paragraph(text,
                  "The driving in this game is fiction. Never copy it on a real road: obey the traffic laws, wear your "
                  "seat belt and look after the people around you.")
        .Centered()
        .Tint(theme::kMuted);
    ui::Divider(text);
    ui::Heading(text, "خلّها داخل اللعبة").Centered();
    ui::Paragraph(text,
                  "القيادة في هذه اللعبة من وحي الخيال. لا تقلّدها على الطريق أبداً: التزم بأنظمة المرور، واربط حزام "
                  "الأمان، وحافظ على سلامة من حولك.")
        .Centered()
        .Tint(theme::kMuted);
    loader.DisclaimerObject = disclaimer.GetObject();
}

void BuildPreloadStrip(SceneLoader& loader) {
    // One order above the boot canvas, so the strip stays visible over the notice and the spinner.
    auto& canvas = ui::ScreenCanvas("Preload Canvas", ui::kLoadingOrder + 1, &loader.GetObject());
    auto& strip = ui::Column(canvas, 8).Width(640).At(Anchor::Bottom, {0, theme::kMargin}).LeftToRight();
    auto& texts = ui::Row(strip);
    // Takes the width that the progress text leaves, and a longer name is cut with an ellipsis.
    loader.assetNameText = ui::Note(texts).Ellipsis().Grow();
    loader.loadingText = ui::Note(texts);
    loader.loadingBarFiller = ui::ProgressBar(strip, theme::kMuted, 6);
    // The panel is the whole canvas, so the texts and the bar are switched together.
    loader.loadingScreenPanel = canvas.GetObject();
}
