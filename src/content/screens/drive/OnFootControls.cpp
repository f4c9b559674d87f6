/*
 * Lays out the touch controls for walking on a canvas one step below the HUD, and hands each of
 * them to a single `OnFootControls` on the canvas root. That root is returned inactive, so
 * activating it shows all of the controls at once.
 */
#include "content/screens/drive/OnFootControls.h"

#include "content/screens/drive/HudStyle.h"
#include "game/driverview/controls/VirtualJoystick.h"
#include "game/onfoot/OnFootControls.h"

namespace {

constexpr float kStickSize = 280.f;
constexpr float kKnobSize = 120.f;
constexpr float kJumpSize = 176.f;
constexpr float kSprintSize = 136.f;
constexpr float kInset = theme::kMargin;

// The component sits on the base, and the knob is the base's child. The radius is (280 - 120) / 2
// = 80, so the knob's edge stops at the rim of the base.
VirtualJoystick& Stick(Object& parent) {
    Picture& base = ui::Shape(parent, hud::kGlass, Picture::kRound).Size(kStickSize, kStickSize).Named("Joystick");
    base.Border(hud::kRim, 3.f).At(Anchor::BottomLeft, {kInset, kInset});
    Picture& knob = ui::Shape(base.GetObject(), theme::kText.WithAlpha(0.55f), Picture::kRound);
    knob.Size(kKnobSize, kKnobSize).At(Anchor::Center);
    auto& stick = base.GetObject().Add<VirtualJoystick>();
    stick.background = base.GetRect();
    stick.handle = knob.GetRect();
    stick.radius = (kStickSize - kKnobSize) / 2.f;
    return stick;
}

}  // namespace

Object& BuildOnFootControls() {
    Canvas& canvas = ui::HudCanvas("On Foot Controls", ui::kHudOrder - 1);
    Object& root = canvas.GetObject();
    auto& controls = root.Add<OnFootControls>();
    controls.uiParent = root;

    // Below everything else, so that the buttons over it take their own taps.
    controls.lookArea = ui::Element(root, "Look Area").Add<LookArea>();
    RectTransform::Of(controls.lookArea->GetObject()).StretchBetween(Anchor::BottomLeft, Anchor::TopRight);

    controls.joystick = Stick(root);
    // Aligned at the end, so that the smaller sprint button shares its lower edge with the jump
    // button.
    auto& buttons = ui::Row(root, theme::kPadding).AlignItems(Align::End).At(Anchor::BottomRight, {kInset, kInset});
    controls.sprintButton = hud::RoundButton(buttons, "directions_run", kSprintSize).Named("Sprint");
    controls.jumpButton = hud::RoundButton(buttons, "arrow_upward", kJumpSize).Named("Jump");
    root.SetActive(false);
    return root;
}
