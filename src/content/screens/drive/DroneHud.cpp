/*
 * Builds the drone's touch controls as a template whose root carries a DroneHUD. The sticks,
 * speed, climb, zoom and exit controls go into one group, and the button that shows and hides them
 * stays outside it. Each builder stores its widgets in the DroneHUD, which is the link between
 * them and the behaviour. The group must therefore be stored before the builders that place their
 * controls in it.
 */
#include "content/screens/drive/DroneHud.h"

#include "content/screens/drive/HudStyle.h"
#include "game/driverview/controls/VirtualJoystick.h"
#include "game/driverview/drone/DroneHUD.h"
#include "game/driverview/drone/DroneZoomController.h"

namespace {

constexpr float kStickSize = 288.f;
constexpr float kKnobSize = 112.f;
constexpr float kClimbButtonSize = 112.f;
constexpr float kZoomTrackHeight = 200.f;

VirtualJoystick& BuildStick(Object& parent, std::string name, std::string icon) {
    auto& area =
        ui::Shape(parent, hud::kGlass, Picture::kRound).Border(hud::kRim).Named(std::move(name)).Size(kStickSize);
    auto& knob = ui::Shape(area, theme::kText.WithAlpha(0.85f), Picture::kRound).Size(kKnobSize).At(Anchor::Center);
    ui::Icon(knob, std::move(icon), 56.f, theme::kPanel).At(Anchor::Center);

    auto& stick = area.GetObject().Add<VirtualJoystick>();
    stick.background = area.GetRect();
    stick.handle = knob.GetRect();
    // The knob's centre may travel (288 - 112) / 2 = 88 from the middle, where its rim just
    // touches the rim of the stick.
    stick.radius = (kStickSize - kKnobSize) / 2.f;
    return stick;
}

void BuildFlightControls(Object& parent, DroneHUD& controls) {
    auto& left = ui::Row(parent, theme::kPadding).AlignItems(Align::End).At(Anchor::BottomLeft, Vec2(theme::kMargin));
    controls.moveJoystick = BuildStick(left, "Move Stick", "open_with");
    controls.btnSpeed =
        ui::Button(left, "x1").Named("Drone Speed").WithIcon("speed").Colors(hud::kGlass, theme::kText).Width(192.f);
    controls.btnSpeed->background->Rounded(Picture::kRound).Border(hud::kRim);
    // The label inside the speed button, not a text of its own, so a change of speed can be
    // written on the button.
    controls.speedLabel = controls.btnSpeed->label;

    auto& right = ui::Row(parent, theme::kPadding).At(Anchor::BottomRight, Vec2(theme::kMargin));
    auto& climb = ui::Column(right, theme::kPadding);
    controls.btnUp = hud::RoundButton(climb, "keyboard_double_arrow_up", kClimbButtonSize).Named("Ascend");
    controls.btnDown = hud::RoundButton(climb, "keyboard_double_arrow_down", kClimbButtonSize).Named("Descend");
    controls.lookJoystick = BuildStick(right, "Look Stick", "cameraswitch");
}

void BuildZoom(Object& parent, DroneHUD& controls) {
    auto& column = ui::Column(parent, 8.f).At(Anchor::Right, {hud::kEdge, 100.f});
    controls.btnZoomIn = hud::RoundButton(column, "zoom_in");
    // The extra 48 leaves room for the 44 px handle, which overhangs the track by 22 when its
    // centre is at either end.
    auto& slider = ui::Stack(column).Named("Zoom").Size(theme::kTouchSize, kZoomTrackHeight + 48.f);
    controls.btnZoomOut = hud::RoundButton(column, "zoom_out");

    auto& track = ui::Shape(slider, hud::kGlass, Picture::kRound).Border(hud::kRim).Size(16.f, kZoomTrackHeight);
    // The controller sits on the touch-sized stack, not on the track, which is only 16 px wide.
    controls.zoomController = slider.GetObject().Add<DroneZoomController>();
    controls.zoomController->sliderTrack = track.GetRect();
    controls.zoomController->handle =
        ui::Shape(track, theme::kAccent, Picture::kRound).Size(44.f).At(Anchor::Center).GetRect();
}

void Build(Object& root) {
    auto& controls = root.Add<DroneHUD>();
    auto& canvas = ui::HudCanvas("Drone Canvas", ui::kHudOrder, &root);
    // Set first, because the calls below dereference it for their parent.
    controls.uiRoot = ui::Group(canvas, "Drone Controls").GetObject();
    BuildFlightControls(*controls.uiRoot, controls);
    BuildZoom(*controls.uiRoot, controls);

    controls.ShowSprite = Sprite::Icon("visibility");
    controls.HideSprite = Sprite::Icon("visibility_off");
    // A child of the canvas, not of the group: inside it, the button would vanish with the
    // controls and could not bring them back. Its icon starts as the hide sign, which matches
    // controls that start visible.
    controls.btnShowHide =
        hud::RoundButton(canvas, "visibility_off").Named("Show Hide").At(Anchor::TopLeft, Vec2(hud::kEdge));
    // Belongs to the group, so it is hidden with the other controls. Its offset leaves a
    // touch-sized place and a gap for the show and hide button in the corner.
    controls.btnExit = ui::Button(*controls.uiRoot, Tr("drone.exit"))
                           .WithIcon("directions_car")
                           .Colors(hud::kGlass, theme::kText)
                           .At(Anchor::TopLeft, {hud::kEdge + theme::kTouchSize + theme::kGap, hud::kEdge})
                           .Cancels();
    controls.btnExit->background->Rounded(Picture::kRound).Border(hud::kRim);
}

}  // namespace

Template DroneHud() {
    // Hands over the function itself, so the controls are built on the root that Build is given,
    // not by this call.
    return {"Drone HUD", Build};
}
