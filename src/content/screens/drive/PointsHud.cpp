/*
 * Builds the widgets for points and the flash of a speed camera, and gives each component the
 * texts and pictures that it writes to. Totals, combo counter and popup share the slot for drift
 * points, and so are hidden along with it. The flash has a canvas of its own and does not depend
 * on that slot.
 */
#include "content/screens/drive/PointsHud.h"

#include "content/scenes/DriveScene.h"
#include "content/screens/drive/HudStyle.h"
#include "game/modes/speedcamera/CameraFlasher.h"
#include "game/modes/widgets/DriftMainCounter.h"
#include "game/modes/widgets/DriftTimer.h"
#include "game/modes/widgets/MiniCounterUI.h"
#include "game/modes/widgets/NearMissUI.h"

namespace {

// The three widgets hang from the top edge and must not overlap: the totals take 32 to 124, the
// combo 140 to 244 and the popup 300 to 450.
constexpr float kTotalsInset = hud::kEdge;
constexpr Vec2 kTotalsSize{380.f, 92.f};
constexpr float kComboInset = 140.f;
constexpr Vec2 kComboSize{300.f, 104.f};
constexpr float kPopupInset = 300.f;
constexpr Vec2 kPopupSize{720.f, 150.f};
constexpr int kFlashOrder = ui::kHudOrder + 1;

void BuildTotals(Object& slot) {
    auto& plate = ui::Shape(slot, hud::kGlass, Picture::kRound)
                      .Border(hud::kRim)
                      .Named("Points Totals")
                      .Size(kTotalsSize.x, kTotalsSize.y)
                      .At(Anchor::Top, {0.f, kTotalsInset});
    auto& row = ui::Row(plate, 14.f).LeftToRight().At(Anchor::Center);
    ui::Icon(row, "local_fire_department", theme::kIconSize, theme::kAccent);
    // A fixed width, like that of the clock, keeps the row from shifting as the digits change.
    auto& total = ui::Title(row, "0").FontSize(56.f).Bold().Named("mainCounterText").Width(150.f);
    plate.GetObject().Add<DriftMainCounter>().mainCounterText = total;

    ui::Divider(row).Size(2.f, 48.f);
    ui::Icon(row, "timer", 34.f, theme::kMuted);
    auto& clock = ui::Label(row, "00:00").Tint(theme::kText.WithAlpha(0.85f)).Named("durationText").Width(92.f);
    plate.GetObject().Add<DriftTimer>().durationText = clock;
}

void BuildComboCounter(Object& slot) {
    Object& counter = ui::Group(slot, "Combo Counter");
    auto& plate = ui::Shape(counter, theme::kMuted, 26.f)
                      .Glow(theme::kWhite.WithAlpha(0.25f), 14.f)
                      .Named("Combo Plate")
                      .Size(kComboSize.x, kComboSize.y)
                      .At(Anchor::Top, {0.f, kComboInset});
    auto& row = ui::Row(plate, 18.f).LeftToRight().At(Anchor::Center);
    auto& combo = ui::Title(row, "0").FontSize(68.f).Bold().Shadow().Centered().Named("comboText").Width(170.f);
    // A plain label: a title would set the "x" in capitals.
    auto& multiplier = ui::Label(row, "x1").FontSize(48.f).Bold().Shadow().Named("multiplierText").Width(76.f);

    auto& widget = counter.Add<MiniCounterUI>();
    // The group sits above the plate, so it covers the plate and both texts together. It lets taps
    // through to whatever lies below.
    widget.cg = counter.GetOrAdd<CanvasGroup>();
    widget.cg->blocksPointer = false;
    widget.comboText = combo;
    widget.multiplierText = multiplier;
    widget.background = plate;
}

void BuildPopup(Object& slot) {
    auto& text = ui::Title(slot)
                     .FontSize(60.f)
                     .Bold()
                     .Shadow()
                     .Tint(theme::kAccent)
                     .Centered()
                     .Named("Bonus Popup")
                     .Size(kPopupSize.x, kPopupSize.y)
                     .At(Anchor::Top, {0.f, kPopupInset});
    // Long texts break within the width of 720; the height of 150 leaves room for a second line at
    // size 60.
    text.wrap = true;
    Object& popup = text.GetObject();
    popup.GetOrAdd<CanvasGroup>().blocksPointer = false;
    popup.Add<NearMissUI>().text = text;
}

void BuildFlash() {
    auto& canvas = ui::HudCanvas("Flash Canvas", kFlashOrder);
    // The image covers the whole screen above the HUD even while it is clear, so without this it
    // would take the taps meant for the buttons.
    canvas.GetObject().GetOrAdd<CanvasGroup>().blocksPointer = false;
    // White with no opacity: unseen until the flasher raises its alpha.
    auto& image = ui::Shape(canvas, theme::kWhite.WithAlpha(0.f)).Named("Camera Flash").Stretch();
    canvas.GetObject().Add<CameraFlasher>().flashImage = image;
}

}  // namespace

// The slot must be set, as it is dereferenced at once.
void BuildPointsHud(const DriveScene& drive) {
    Object& slot = *drive.slots.driftPoints;
    BuildTotals(slot);
    BuildComboCounter(slot);
    BuildPopup(slot);
    BuildFlash();
}
