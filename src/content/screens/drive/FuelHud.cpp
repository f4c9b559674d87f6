#include "content/screens/drive/FuelHud.h"

#include "content/maps/MapLayout.h"
#include "content/screens/drive/HudSlots.h"
#include "content/screens/drive/HudStyle.h"
#include "content/sounds/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"
#include "game/audio/ButtonSounds.h"
#include "game/carsystems/damage/RepairButtonUI.h"
#include "game/carsystems/fuel/FuelHUD.h"
#include "game/carsystems/fuel/SafeAreaFuel.h"

namespace {

/// Above the dialogs of the HUD, below the pause menu.
constexpr int kFuelOrder = ui::kHudOrder + 50;
constexpr float kGaugeBarHeight = 8.f;
constexpr float kGaugeIconSize = 26.f;
constexpr float kHintLift = 36.f;  ///< from the card's top to the hint's

void BuildGauge(Object& column, FuelHUD& fuel) {
    // Slim, so that the chase view keeps the car clear: the reading on one line and the bar under it.
    auto& card = ui::Column(column, 4.f).Pad({14.f, 6.f}).Background(hud::kGlass, 12.f).Named("Fuel Gauge");
    card.BlocksPointer(false);
    auto& row = ui::Row(card, 6.f).LeftToRight();
    auto& warning = ui::Icon(row, "local_gas_station", kGaugeIconSize, theme::kText);
    ui::Spacer(row);
    fuel.currentFuelText = ui::Label(row, "0").Bold().Named("Fuel Now");
    ui::Note(row, "/").Tint(theme::kMuted);
    fuel.totalFuelText = ui::Note(row, "0").Named("Fuel Total");
    ui::Note(row, "L").Tint(theme::kMuted);
    fuel.fuelFill = ui::ProgressBar(card, theme::kGood, kGaugeBarHeight).Named("Fuel Fill");

    // A red copy over the pump icon, and a hint floating above the card, faded in and out together.
    auto& glow = ui::Icon(warning, "local_gas_station", kGaugeIconSize, theme::kBad).Stretch();
    fuel.pulseGroup = glow.GetObject().Add<CanvasGroup>();
    fuel.pulseGroup->alpha = 0.f;
    auto& hint = ui::Note(card, Tr("fuel.low")).Tint(theme::kBad).Centered().Named("Low Fuel");
    hint.At(Anchor::Top, {0.f, -kHintLift});
    fuel.lowFuelHint = hint.GetObject().Add<CanvasGroup>();
    fuel.lowFuelHint->alpha = 0.f;
}

void BuildOverlay(Object& canvas, FuelHUD& fuel) {
    auto& dialog = ui::Dialog(canvas, Tr("fuel.empty_title"), 760.f).Named("Out Of Fuel").Hidden();
    fuel.outOfFuelParent = dialog.GetObject();

    auto& choices = ui::Column(dialog, 14.f).Named("Fuel Choices");
    ui::Paragraph(choices, Tr("fuel.empty_note")).Centered().Tint(theme::kMuted);
    fuel.btnWatchAd = ui::PrimaryButton(choices, Tr("fuel.watch_ad")).WithIcon("smart_display");
    fuel.btnWait = ui::Button(choices, Tr("fuel.wait")).WithIcon("hourglass_bottom");
    fuel.btnRespawn = ui::Button(choices, Tr("fuel.respawn", fuel.respawnGoldCost)).WithIcon("local_shipping");
    fuel.btnGarage = ui::Button(choices, Tr("fuel.garage")).WithIcon("garage");
    fuel.outOfFuelPanel = choices.GetObject();

    auto& wait = ui::Column(dialog, 14.f).Named("Fuel Wait").Hidden();
    wait.AlignItems(Align::Center);
    ui::Spinner(wait);
    // The title face has capitals only, and would read "9S": the countdown keeps the body face at the title's size.
    fuel.waitText = ui::Label(wait, "").FontSize(theme::kTitleSize).Bold().Centered().Named("Wait Text");
    ui::Paragraph(wait, Tr("fuel.wait_note")).Centered().Tint(theme::kMuted);
    fuel.waitPanel = wait.GetObject();
}

/// The note that a station has filled the tank, at the top of the screen.
Object& BuildFilledNote(Object& canvas) {
    auto& note = ui::Row(canvas, 10.f)
                     .Pad({24.f, 12.f})
                     .Background(hud::kGlass, 24.f)
                     .Named("Tank Filled")
                     .At(Anchor::Top, {0.f, 132.f})
                     .Hidden();
    note.BlocksPointer(false);
    ui::Icon(note, "local_gas_station", 32.f, theme::kGood);
    ui::Label(note, Tr("fuel.filled"));
    return note;
}

void BuildRepairButton(Object& carActions) {
    Button& repair = hud::RoundButton(carActions, "build").Named("Repair - Button");
    repair.GetObject().Add<RepairButtonUI>();
}

}  // namespace

void BuildFuelHud(const MapLayout& map, const HudSlots& slots) {
    auto& canvas = ui::HudCanvas("Fuel Canvas", kFuelOrder);
    canvas.GetObject().Add<UIButtonSfxGroup>().clickClip = sounds::Click();
    auto& fuel = canvas.GetObject().Add<FuelHUD>();
    canvas.GetObject().Add<AudioSource>();
    fuel.lowFuelBeep = sounds::Beep();
    fuel.refuelSfx = sounds::Refuel();

    BuildGauge(*slots.gauges, fuel);
    BuildOverlay(canvas, fuel);
    BuildRepairButton(*slots.carActions);

    Object& filled = BuildFilledNote(canvas);
    for (const MapLayout::FuelStation& station : map.fuelStations) {
        if (station.fuelArea) station.fuelArea->Add<SafeAreaFuel>().gasFillInstruction = filled;
    }
}
