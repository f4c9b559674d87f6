/*
 * Lays out a dialog of figure cards and two buttons on a canvas of its own, and hands the widgets
 * that change to a `ResultsUI` placed on `holder`. Each card comes from one helper that returns
 * its value label, which goes straight into the matching field. The figures start at "0": no score
 * is read here and no button gets a handler, so both depend on those fields being set.
 */
#include "content/screens/tires/ResultsPanel.h"

#include "content/screens/Currency.h"
#include "content/sounds/Sounds.h"
#include "engine/ui/Ui.h"
#include "game/audio/ButtonSounds.h"
#include "game/modes/tires/match/ResultsUI.h"

namespace {

/// Above the menu canvas, which has the pause button.
constexpr int kResultsOrder = ui::kPopupOrder;
constexpr float kCardHeight = 128.f;

// Returns the big number and not the card, because the number is the part that changes later; the
// icon and the caption stay as built.
Label& AddFigure(Object& grid, std::string name, Sprite sign, Caption caption) {
    auto& card = ui::Card(grid).Named(std::move(name)).Height(kCardHeight).Gap(4).Pad({20, 12});
    auto& top = ui::Row(card, 12);
    ui::Picture(top, std::move(sign)).Size(48);
    Label& value = ui::Heading(top, "0").Named("Value").FontSize(56).Grow();
    ui::Note(card, std::move(caption)).AlignSelf(Align::Start);
    return value;
}

}  // namespace

void BuildChallengeResults(Object& holder) {
    auto& canvas = ui::HudCanvas("Results Canvas", kResultsOrder);
    canvas.GetObject().Add<UIButtonSfxGroup>().clickClip = sounds::Click();
    auto& results = holder.Add<ResultsUI>();

    auto& dialog = ui::Dialog(canvas, Tr("tires.results_title"), 1120.f).Named("Challenge Results");
    results.panelRoot = dialog.GetObject();
    auto& figures = ui::Grid(dialog, 3, kCardHeight);
    results.resultMyScoreText =
        AddFigure(figures, "Score", Sprite::Icon("local_fire_department", theme::kAccent), Tr("tires.score"));
    results.resultTiresPoppedText =
        AddFigure(figures, "Tyres", Sprite::Icon("donut_large", theme::kText), Tr("tires.popped"));
    results.resultLongestComboText = AddFigure(figures, "Combo", Sprite::Icon("bolt", theme::kText), Tr("tires.combo"));

    // The two rewards get a grid of their own, so that they fill a row in two columns instead of
    // leaving a gap in the three above.
    auto& rewards = ui::Grid(dialog, 2, kCardHeight);
    results.xpText = AddFigure(rewards, "XP", currency::Xp(), Tr("results.xp"));
    results.coinsText = AddFigure(rewards, "Coins", currency::Coins(), Tr("results.coins"));

    auto& buttons = ui::Row(dialog, theme::kGap).Justify(Align::Center);
    results.claimX2Btn = ui::Button(buttons, Tr("tires.double")).Named("Claim x2").WithIcon("smart_display").Grow();
    results.continueButton = ui::PrimaryButton(buttons, Tr("tires.continue")).WithIcon("garage").Grow();
}
