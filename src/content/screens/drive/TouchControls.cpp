/*
 * Builds the five driving buttons as a template and hands each one to the `MobileUIBindings` on
 * its root. The steering pair goes to the bottom left corner and the pedals to the bottom right.
 * Nothing here drives the car: the buttons only light up by themselves, and the bindings are the
 * way to read them.
 */
#include "content/screens/drive/TouchControls.h"

#include "content/screens/drive/HudStyle.h"
#include "game/driverview/controls/MobileUIBindings.h"

namespace {

constexpr float kSteerSize = 176.f;
constexpr Vec2 kGasSize{136.f, 272.f};
constexpr Vec2 kBrakeSize{176.f, 144.f};
constexpr float kHandbrakeSize = 112.f;
constexpr float kPedalCorner = 28.f;
constexpr float kInset = theme::kMargin;

/// Lights the button up while it is held.
Button& Glowing(Button& button, Color color) {
    button.onPress.Add(button, [&button, color] { button.background->Tint(color.WithAlpha(0.5f)).Border(color, 3.f); });
    // Release restores the glass tint and the rim, which is also how `Pedal` dresses a new button.
    // Change the resting look in both places, or a button will look different after its first
    // press.
    button.onRelease.Add(button, [&button] { button.background->Tint(hud::kGlass).Border(hud::kRim); });
    return button;
}

Button& Pedal(Object& parent, std::string name, Vec2 size, int ribs, Color color) {
    Button& pedal = ui::CardButton(parent, std::move(name)).Size(size.x, size.y);
    pedal.background->Tint(hud::kGlass).Rounded(kPedalCorner).Border(hud::kRim);
    // The padding leaves 144 - 64 = 80 of the brake's height for three ribs of 10, and 272 - 64 =
    // 208 of the gas pedal's for six.
    pedal.GetBox().Pad(32.f).Justify(Align::Stretch);
    for (int rib = 0; rib < ribs; ++rib) ui::Shape(pedal, theme::kText.WithAlpha(0.75f), Picture::kRound).Height(10.f);
    return Glowing(pedal, color);
}

Button& SteerButton(Object& parent, std::string name, std::string icon) {
    return Glowing(hud::RoundButton(parent, std::move(icon), kSteerSize).Named(std::move(name)), theme::kAccent);
}

void Build(Object& root) {
    auto& panel = ui::HudCanvas("Controls", ui::kHudOrder, &root);
    auto& bindings = root.Add<MobileUIBindings>();
    bindings.uiParent = panel.GetObject();

    auto& steering = ui::Row(panel, theme::kPadding).At(Anchor::BottomLeft, {kInset, kInset});
    bindings.leftButton = SteerButton(steering, "Steer Left", "keyboard_arrow_left");
    bindings.rightButton = SteerButton(steering, "Steer Right", "keyboard_arrow_right");

    // Aligned to the end, so the gas pedal and the brake column stand on one bottom line though
    // their heights differ.
    auto& pedals = ui::Row(panel, theme::kPadding).AlignItems(Align::End).At(Anchor::BottomRight, {kInset, kInset});
    auto& brakes = ui::Column(pedals);
    bindings.handbrakeButton =
        Glowing(hud::RoundButton(brakes, "local_parking", kHandbrakeSize).Named("Handbrake"), theme::kAccent);
    bindings.brakeButton = Pedal(brakes, "Brake", kBrakeSize, 3, theme::kBad);
    bindings.gasButton = Pedal(pedals, "Gas", kGasSize, 6, theme::kGood);
}

}  // namespace

Template TouchControls() {
    return {"Touch Controls", Build};
}
