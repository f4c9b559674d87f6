/*
 * Builds what a roleplay scene adds to a drive: the manager object, a canvas with the arrest
 * button, the notices and two skill checks, and the police buttons inside the car. `RoleplayHUD`
 * sits on a hidden group, and `ModeUIManager` receives it so that the mode can bring it up. The
 * builders fill its fields with panels that are hidden as well, so showing the group alone reveals
 * none of them. The police buttons are separate from all this and answer to a `PoliceCarUIHandler`
 * of their own.
 */
#include "content/screens/drive/RoleplayHud.h"

#include "content/scenes/DriveScene.h"
#include "content/screens/drive/HudStyle.h"
#include "engine/scene/Scene.h"
#include "engine/text/StringTables.h"
#include "engine/ui/Ui.h"
#include "game/driverview/hud/ModeUIManager.h"
#include "game/online/roleplay/NeedleSweep.h"
#include "game/online/roleplay/PoliceCarUIHandler.h"
#include "game/online/roleplay/RoleplayHUD.h"
#include "game/online/roleplay/RoleplayManager.h"
#include "game/online/roleplay/TimingBarMiniGame.h"

namespace {

/// Over the driving HUD, which an arrest hides, and below its dialogs.
constexpr int kRoleplayOrder = ui::kHudOrder + 40;
constexpr Vec2 kBarSize{760.f, 72.f};
// Taller than the bar, so the needle, centred on it, stands out by (96 - 72) / 2 = 12 above and
// below.
constexpr Vec2 kNeedleSize{10.f, 96.f};
constexpr float kAlertTop = 150.f;   ///< below the points and the clock
constexpr float kNearbyTop = 220.f;  ///< below the alerts
// Leaves room for two rows of touch-sized buttons, each with its gap, under the screen's edge
// margin.
constexpr float kPoliceRowTop = hud::kEdge + 2.f * (theme::kTouchSize + theme::kGap);
constexpr Color kRed = Color::Hex(0xD8352B);
constexpr Color kOrange = Color::Hex(0xF29A2E);
constexpr Color kGreen = Color::Hex(0x3FBF5A);

// Looks a key up in the garage table of one given language, whatever language the game runs in. A
// missing table or a missing key gives the key itself, so `roleplay.caught` would show as that
// very text instead of an empty alert.
std::string TextIn(const char* language, const char* key) {
    const auto& tables = strings::Of(language);
    const auto table = tables.find("GarageSceneTable");
    // Without the table there is nothing to search, so a blank iterator stands in. The line below
    // tests the table first and, by short circuit, never compares that blank one.
    const auto text = table != tables.end() ? table->second.find(key) : strings::Table::const_iterator{};
    return table != tables.end() && text != table->second.end() ? text->second : key;
}

// Both languages are read while the HUD is built, so the alert carries its two texts with it and
// needs no lookup when it is shown.
AlertStrings Alert(const char* key) {
    return {TextIn("en", key), TextIn("ar", key)};
}

/// A skill panel: the note, the bar with its zones and needle, and the button that stops the needle.
Button& BuildSkillPanel(Object& canvas, const char* name, const char* noteKey, Ref<Object>& panel,
                        Ref<TimingBarMiniGame>& game, Ref<NeedleSweep>& sweep, Ref<RectTransform>& needle) {
    auto& card = ui::Column(canvas, 14.f)
                     .Pad({28.f, 20.f})
                     .Background(hud::kGlass, 20.f)
                     .AlignItems(Align::Center)
                     .Named(name)
                     .At(Anchor::Bottom, {0.f, 180.f})
                     .Hidden();
    panel = card.GetObject();
    ui::Label(card, Tr(noteKey)).Centered();

    auto& bar = ui::Shape(card, theme::kWhite.WithAlpha(0.12f), 12.f).Size(kBarSize.x, kBarSize.y).Named("Bar");
    // Keeps the bar the same way round in a right-to-left language, so that the needle and the
    // zones are not flipped against each other.
    bar.GetRect().mirroring = Mirroring::Never;
    auto& timing = bar.GetObject().Add<TimingBarMiniGame>();
    timing.barContainer = bar.GetRect();
    // Each zone is only centred here and gets no size; the game receives the three rectangles and
    // the bar's own to work with.
    const auto zone = [&bar](const char* zoneName, Color color) -> RectTransform& {
        auto& shape = ui::Shape(bar, color, 6.f).Named(zoneName).At(Anchor::Center);
        return shape.GetRect();
    };
    timing.redZone = zone("Red", kRed);
    timing.orangeZone = zone("Orange", kOrange);
    timing.greenZone = zone("Green", kGreen);
    auto& pointer =
        ui::Shape(bar, theme::kWhite, 4.f).Size(kNeedleSize.x, kNeedleSize.y).Named("Needle").At(Anchor::Center);
    needle = pointer.GetRect();
    game = timing;

    auto& animation = bar.GetObject().Add<NeedleSweep>();
    animation.needle = pointer.GetRect();
    animation.bar = bar.GetRect();
    // The sweep starts disabled, so the needle rests until the HUD enables the component through
    // the reference it gets below.
    animation.SetEnabled(false);
    sweep = animation;
    // The button is returned unwired, because the police panel and the drifter panel call
    // different methods of the HUD.
    return ui::PrimaryButton(card, Tr("roleplay.press")).Named("Press").WithIcon("touch_app").Width(320.f);
}

void BuildAlert(Object& canvas, RoleplayHUD& hud) {
    auto& popup = ui::Row(canvas, 12.f)
                      .Pad({32.f, 16.f})
                      .Background(hud::kGlass, 28.f)
                      .Named("Roleplay Alert")
                      .At(Anchor::Top, {0.f, kAlertTop})
                      .Hidden();
    // The alert is information only; touches on it pass through to the controls underneath.
    popup.BlocksPointer(false);
    ui::Icon(popup, "local_police", 40.f, theme::kAccent);
    hud.alertText = ui::Heading(popup).Named("Alert Text");
    hud.alertObject = popup.GetObject();
    // These four are named from two points of view: the first pair is what the police player
    // reads, the second what the drifter reads.
    hud.policeArrestSuccess = Alert("roleplay.arrested");
    hud.policeArrestFailed = Alert("roleplay.escaped");
    hud.drifterEvadedSuccess = Alert("roleplay.got_away");
    hud.drifterEvadedFailed = Alert("roleplay.caught");
}

void BuildRoleplayCanvas(ModeUIManager& modes) {
    auto& canvas = ui::HudCanvas("Roleplay HUD Canvas", kRoleplayOrder);
    // The group is hidden rather than the canvas, and it carries the `RoleplayHUD`, so hiding it
    // takes the arrest button, the notices and both skill panels along.
    auto& root = ui::Group(canvas, "Roleplay HUD").Hidden();
    auto& hud = root.GetObject().Add<RoleplayHUD>();
    modes.roleplayHUD = hud;

    auto& arrest = ui::PrimaryButton(root, Tr("roleplay.arrest"))
                       .WithIcon("local_police")
                       .Named("Arrest")
                       .Width(300.f)
                       .At(Anchor::Right, {hud::kEdge, 60.f})
                       .Hidden();
    arrest.OnClick(hud, &RoleplayHUD::Arrest);
    hud.arrestButton = arrest.GetObject();

    auto& nearby = ui::Row(root, 12.f)
                       .Pad({28.f, 14.f})
                       .Background(kRed.WithAlpha(0.75f), 28.f)
                       .Named("Police Nearby")
                       .At(Anchor::Top, {0.f, kNearbyTop})
                       .Hidden();
    nearby.BlocksPointer(false);
    ui::Icon(nearby, "local_police", 40.f, theme::kWhite);
    ui::Heading(nearby, Tr("roleplay.police_nearby"));
    hud.policeNearbyPanel = nearby.GetObject();

    // The same builder serves both roles. Its reference parameters are the HUD's own fields, so
    // each call fills one role's panel, game, sweep and needle, and the returned button is then
    // bound to that role's check.
    BuildSkillPanel(root, "Police Skill", "roleplay.police_check", hud.policeSkillPanel, hud.policeTimingBarMiniGame,
                    hud.policeSkillCheckAnimator, hud.policeNeedlePivotPoint)
        .OnClick(hud, &RoleplayHUD::PerformPoliceSkillCheck);
    BuildSkillPanel(root, "Drifter Skill", "roleplay.drifter_check", hud.drifterSkillPanel,
                    hud.drifterTimingBarMiniGame, hud.drifterSkillCheckAnimator, hud.drifterNeedlePivotPoint)
        .OnClick(hud, &RoleplayHUD::PerformDrifterSkillCheck);
    BuildAlert(root, hud);
}

}  // namespace

/// The siren and, beside it, the stop order and the warning, below the view buttons.
void BuildPoliceControls(Object& inCar) {
    // The handler sits on the holder, but the object it is given to show and hide is the row
    // inside. Hiding the row therefore takes away all three buttons and leaves the handler's own
    // object active.
    auto& holder = ui::Group(inCar, "Police Controls");
    auto& police = holder.GetObject().Add<PoliceCarUIHandler>();
    auto& row = ui::Row(holder, theme::kGap).Named("Police Buttons").At(Anchor::TopRight, {hud::kEdge, kPoliceRowTop});
    police.policeIndices = {18, 19};
    police.sirenButtonOff = Sprite::Icon("notifications_off");
    police.sirenButtonOn = Sprite::Icon("notifications_active", kRed);
    // Starts with the same icon as `sirenButtonOff`, so the button matches a silent siren before
    // the handler first swaps the picture.
    Button& siren = hud::RoundButton(row, "notifications_off").Named("Siren");
    siren.OnClick(police, &PoliceCarUIHandler::ToggleSiren);
    police.sirenButtonImage = siren.icon;
    hud::RoundButton(row, "front_hand").Named("Stop Order").OnClick(police, &PoliceCarUIHandler::PlayStopSound);
    hud::RoundButton(row, "campaign").Named("Warning").OnClick(police, &PoliceCarUIHandler::PlayWarningSound);
    police.sirenbuttonObject = row.GetObject();
}

void BuildRoleplayHud(const DriveScene& drive) {
    scene::NewObject("Roleplay Manager").Add<RoleplayManager>();
    // `slots.modes` is dereferenced here, so the mode manager has to be in the drive's slots
    // before this function is called.
    BuildRoleplayCanvas(*drive.slots.modes);
}
