/*
 * Creates the garage's canvas and fills in the layers, slots and counter rows of GarageLayout that
 * other builders add to. Children of the canvas are made from back to front: pages, top bar, frame
 * counter, then popups. The Play and Settings buttons call methods of garage.hub, which in turn
 * receives the main panel, the top bar and the frame counter. Values shown in the bar belong to a
 * TopBarHUD, which is given the labels.
 */
#include "content/screens/garage/MainMenu.h"

#include "content/screens/Currency.h"
#include "content/screens/FrameCounter.h"
#include "content/screens/Wordmark.h"
#include "content/screens/garage/GarageLayout.h"
#include "content/screens/popups/Popups.h"
#include "content/sounds/Sounds.h"
#include "game/audio/ButtonSounds.h"
#include "game/common/language/LanguageVariants.h"
#include "game/common/widgets/GlowScript.h"
#include "game/economy/wallet/TopBarHUD.h"
#include "game/shell/hub/GarageManager.h"

namespace {

constexpr float kMenuWidth = 368;
constexpr float kShortcutWidth = 168;
constexpr Vec2 kPlaySize{440, 136};
constexpr float kBelowHeader = theme::kHeaderHeight + theme::kGap;
// The side columns end this far above the bottom edge: the margin under Play, its height of 136
// and some padding.
constexpr float kAbovePlay = theme::kMargin + kPlaySize.y + theme::kPadding;

void AddPlayButton(GarageLayout& garage) {
    auto& play = ui::PrimaryButton(*garage.mainPanel, Tr("garage.play")).Named("Play").WithIcon("play_arrow");
    play.Size(kPlaySize.x, kPlaySize.y).At(Anchor::BottomRight, Vec2(theme::kMargin));
    play.OnClick(garage.hub, &GarageManager::ShowModeSelection);
    play.icon->Size(80);
    play.label->FontSize(88).GetObject().Add<FontReplacer>();
    play.GetObject().Add<GarageButtonSetter>().text = play.label;

    // The group clips the moving band to the button's rounded shape; without it the band would
    // show beside the button.
    auto& window = ui::Group(play, "Shine").Clip(theme::kCorner);
    // The band is 2 * 136 = 272 long. Tilted by 20 degrees it still spans about 255 upright, so
    // its ends stay out of sight above and below the button.
    Object& band = ui::Shape(window, theme::kWhite.WithAlpha(0.3f)).Size(56, 2 * kPlaySize.y).GetObject();
    band.SetLocalAngles({0, 0, -20});
    auto& glow = band.Add<GlowScript>();
    // The target is 440 * 0.75 = 330 and the start -330. Half the button is 220 wide, so at both
    // ends the tilted band lies wholly outside.
    glow.xPosTarget = kPlaySize.x * 0.75f;
    glow.initialPosition.x = -glow.xPosTarget;
}

void AddMainPanel(GarageLayout& garage) {
    auto& panel = ui::Group(*garage.pages, "Main Menu");
    garage.mainPanel = panel;
    garage.hub.garageMainPanel = panel.GetObject();

    auto& header = ui::Row(panel, 32).At(Anchor::TopLeft, {theme::kMargin, 0}).Height(theme::kHeaderHeight);
    Wordmark(header, 72);
    garage.corner = ui::Row(header);

    garage.menu = ui::Column(panel).Width(kMenuWidth).Justify(Align::Center);
    // The insets run left, top, right, bottom. The column hangs between the header and the top of
    // Play, and its width comes from kMenuWidth, not from the anchors.
    garage.menu->Stretch(Anchor::BottomLeft, Anchor::TopLeft, {theme::kMargin, kBelowHeader, 0, kAbovePlay});
    garage.shortcuts = ui::Column(panel, 12).Width(kShortcutWidth).Justify(Align::Center);
    garage.shortcuts->Stretch(Anchor::BottomRight, Anchor::TopRight, {0, kBelowHeader, theme::kMargin, kAbovePlay});

    // Play stands in the bottom right corner, so the right inset adds its width of 440 and some
    // padding to the margin. The footer can then fill up without running under it.
    const Insets beforePlay{theme::kMargin, 0, theme::kMargin + kPlaySize.x + theme::kPadding, theme::kMargin};
    garage.footer = ui::Row(panel).Stretch(Anchor::BottomLeft, Anchor::BottomRight, beforePlay).Height(kPlaySize.y);
    AddPlayButton(garage);
}

// Returns the row, so that features can add to it, and passes the number's label back through
// `value`. The minimum width of 160 keeps a chip from shrinking around a short number.
Box& AddChip(Object& bar, std::string name, Sprite sign, Ref<Label>& value) {
    auto& chip = ui::Row(bar, 10).Named(std::move(name)).Height(theme::kTouchSize).MinSize(160, 0).Pad({20, 0});
    chip.Background(theme::kPanel).Border(theme::kLine);
    ui::Picture(chip, std::move(sign)).Size(theme::kIconSize);
    value = ui::Heading(chip, "0").FontSize(42).Centered().Grow();
    return chip;
}

void AddTopBar(Object& canvas, GarageLayout& garage) {
    auto& root = ui::Group(canvas, "Top Bar");
    auto& row = ui::Row(root, 12).At(Anchor::TopRight, {theme::kMargin, 0}).Height(theme::kHeaderHeight);
    // The component has an object of its own beside the bar, not inside it, so hiding the bar's
    // root leaves it active.
    auto& bar = canvas.AddChild("Top Bar Values").Add<TopBarHUD>();
    bar.hudParent = row.GetObject();
    garage.xpChip = AddChip(row, "XP", currency::Xp(), bar.xp);
    garage.coinsChip = AddChip(row, "Coins", currency::Coins(), bar.cash);
    garage.goldChip = AddChip(row, "Gold", currency::Gold(), bar.gold);
    garage.keysChip = AddChip(row, "Keys", currency::Keys(), bar.keys);

    auto& settings =
        ui::IconButton(row, "settings").Named("Settings").OnClick(garage.hub, &GarageManager::ShowSettings);
    settings.GetBox().Background(theme::kPanel).Border(theme::kLine);
    garage.hub.topBarSettingsBtn = settings.GetObject();
    garage.hub.topBarRoot = root.GetObject();
}

}  // namespace

void BuildMainMenu(GarageLayout& garage) {
    auto& canvas = ui::ScreenCanvas("Garage Canvas");
    canvas.GetObject().Add<UIButtonSfxGroup>().clickClip = sounds::Click();

    garage.pages = ui::Group(canvas, "Pages");
    AddMainPanel(garage);
    AddTopBar(canvas, garage);
    garage.hub.FPSPanel = BuildFrameCounter(canvas).GetObject();
    // Created after the top bar so that dialogs cover it. The confirm and generic popups follow on
    // the canvas itself and so lie over dialogs in this layer.
    garage.popups = ui::Group(canvas, "Popups");
    BuildConfirmPopup(canvas);
    BuildGenericPopup(canvas);
}
