/*
 * Builds the results dialog of a drive and ties its widgets to a `PostGameScreen`, which lives on
 * the canvas rather than on the dialog. The three helpers fill the content from top to bottom,
 * race block, figures, then rewards and buttons, and each stores what it makes in the screen's
 * fields. The texts set here are placeholders or fixed captions; no figure of a drive is read
 * while building. At the end the session gets the screen, through which it can reach everything
 * else.
 */
#include "content/screens/drive/ResultsScreen.h"

#include "content/screens/Currency.h"
#include "content/sounds/Sounds.h"
#include "engine/ui/Ui.h"
#include "game/audio/ButtonSounds.h"
#include "game/economy/results/PostGameScreen.h"
#include "game/shell/session/GameManager.h"

namespace {

constexpr float kWidth = 1240;
// Given to the grid as well as to each card, so that the rows and the cards in them stay the same
// height.
constexpr float kCardHeight = 128;

/// One figure of the drive: its sign, the number that counts up, and what it is.
Label& AddStat(Object& grid, std::string name, Sprite sign, Caption caption, Ref<Object>& icon) {
    auto& card = ui::Card(grid).Named(std::move(name)).Height(kCardHeight).Gap(4).Pad({20, 12});
    auto& top = ui::Row(card, 12);
    // Hands the sign's object back through the reference parameter, while the number's label is
    // the return value; the caller stores both in the screen.
    icon = ui::Picture(top, std::move(sign)).Size(48).GetObject();
    // The number sits in a cell of its own, at rest in the cell's middle, so that it can slide and grow there.
    auto& cell = ui::Stack(top).Named("Cell").Height(64).Grow();
    Label& value = ui::Heading(cell, "0").Named("Value").FontSize(56).Aligned(Align::Start).Stretch();
    ui::Note(card, std::move(caption)).AlignSelf(Align::Start);
    return value;
}

void AddStats(Box& content, PostGameScreen& screen) {
    auto& grid = ui::Grid(content, 3, kCardHeight);
    screen.driftPointsText =
        AddStat(grid, "Points", Sprite::Icon("bolt", theme::kAccent), Tr("results.points"), screen.driftPointsIcon);
    screen.driftChainText =
        AddStat(grid, "Chain", Sprite::Icon("link", theme::kText), Tr("results.chain"), screen.longDriftChainIcon);
    screen.mxSpeedText = AddStat(grid, "Top Speed", Sprite::Icon("speed", theme::kText), Tr("results.top_speed"),
                                 screen.maxSpeedAchiveIcon);
    // `AddStat` insists on a place for the icon, but the screen is given none for the tricks. The
    // local reference takes it and is dropped at the end of the function; the icon itself stays on
    // its card.
    Ref<Object> noIcon;
    screen.tricksText = AddStat(grid, "Tricks", Sprite::Icon("tornado", theme::kText), Tr("results.tricks"), noIcon);
    screen.xpText = AddStat(grid, "XP", currency::Xp(), Tr("results.xp"), screen.xpBaseIcon);
    screen.coinsText = AddStat(grid, "Coins", currency::Coins(), Tr("results.coins"), screen.coinsBaseIcon);
}

void AddRaceBlock(Box& content, PostGameScreen& screen) {
    // Hidden from the start, so a drive without a race shows no gap or placeholder here.
    // `raceBlock` is the handle for showing the row, and its three texts need to be filled by
    // then.
    auto& race = ui::Row(content, 24).Named("Race").Justify(Align::Center).Hidden();
    screen.positionText = ui::Title(race, "1st");
    screen.resultText = ui::Heading(race, "YOU WIN!").Tint(theme::kAccent);
    screen.trackNameText = ui::Label(race, "-").Tint(theme::kMuted);
    screen.raceBlock = race.GetObject();
}

void AddClaims(Box& content, PostGameScreen& screen) {
    auto& heading = ui::Stack(content).Named("Rewards Heading").Height(64);
    // Unlike the figures above, this field takes the object and not the label, since the caption
    // is fixed. The stack around it keeps its height of 64, so the text can change without moving
    // the rows below.
    screen.rewardsText = ui::Heading(heading, Tr("results.rewards")).Centered().Stretch().GetObject();

    auto& offer = ui::Row(content, 12).Named("Double Offer").Justify(Align::Center);
    ui::Icon(offer, "smart_display", theme::kIconSize, theme::kAccent);
    ui::Label(offer, Tr("results.double_offer")).Tint(theme::kAccent);
    screen.doublePointsBar = offer.GetObject();
    // Starts hidden while the offer row above starts visible; the screen holds both objects and
    // can trade one for the other.
    screen.adUnavailableText = ui::Note(content, Tr("results.no_ad")).Named("No Ad").Centered().Hidden().GetObject();

    auto& buttons = ui::Row(content, theme::kGap).Justify(Align::Center);
    // All four buttons share one row and grow to fill it.
    screen.claimBtn = ui::Button(buttons, Tr("results.claim")).Named("Claim").WithIcon("download_done").Grow();
    screen.claimX15Btn =
        ui::Button(buttons, Tr("results.claim_15")).Named("Claim 1.5").WithIcon("smart_display").Grow();
    screen.claimX2Btn = ui::Button(buttons, Tr("results.claim_2")).Named("Claim 2").WithIcon("smart_display").Grow();
    screen.continueBtn = ui::PrimaryButton(buttons, Tr("results.continue")).Named("Continue").WithIcon("garage").Grow();
}

}  // namespace

void BuildResultsScreen(GameManager& session) {
    auto& canvas = ui::ScreenCanvas("Results Canvas", ui::kPopupOrder, &session.GetObject());
    canvas.GetObject().Add<UIButtonSfxGroup>().clickClip = sounds::Click();
    auto& screen = canvas.GetObject().Add<PostGameScreen>();

    auto& dialog = ui::Dialog(canvas, Tr("results.title"), kWidth).Named("Results");
    Box& content = ui::ContentOf(dialog);
    auto& time = ui::Row(content, 10).Justify(Align::Center);
    ui::Icon(time, "timer", theme::kIconSize, theme::kMuted);
    screen.durationText = ui::Heading(time, "00:00").Named("Duration");
    AddRaceBlock(content, screen);
    AddStats(content, screen);
    AddClaims(content, screen);

    // The dialog is the screen's root, not the canvas. Hiding the dialog therefore leaves the
    // canvas, with the `PostGameScreen` and the click sounds on it, active.
    screen.root = dialog.GetObject();
    session.postGame = screen;
}
