/*
 * Builds the HUD of the tyre challenge. What is drawn goes below the mode's root object, while the
 * components that drive it are added to `holder` and given references to the labels, sliders and
 * panels. TireFXManager is created first because three of the builders fill in its fields. The
 * tyre bars are the exception, as they are found by name. A separate function builds the note
 * about fitted tyres on a canvas chosen by the caller.
 */
#include "content/screens/tires/ChallengeHud.h"

#include "content/screens/drive/HudSlots.h"
#include "content/screens/drive/HudStyle.h"
#include "content/sounds/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Ui.h"
#include "game/driverview/hud/ModeUIManager.h"
#include "game/modes/tires/fx/TireFXManager.h"
#include "game/modes/tires/fx/TireScorePopupUI.h"
#include "game/modes/tires/match/GameNetworkManager.h"
#include "game/modes/tires/match/PreMatchPanel.h"
#include "game/modes/tires/match/UI_Countdown.h"
#include "game/modes/tires/match/UI_Timer.h"
#include "game/modes/tires/scoring/TireExplosionChallenge.h"
#include "game/modes/tires/widgets/PersonalUI.h"
#include "game/modes/tires/widgets/SafeAreaGuideHUD.h"
#include "game/modes/tires/widgets/TireMultiplierHUD.h"

namespace {

constexpr Vec2 kMatchBarSize{560.f, 92.f};
constexpr Vec2 kMultiplierInset{hud::kEdge, 150.f};  ///< from the top right, below the view buttons
// Shared by the guide, the pre-match panel and the fitted note, so a change here moves all three.
constexpr float kGuideInset = 224.f;
constexpr float kTyresInset = 440.f;  ///< from the top, below the minimap's buttons
constexpr Vec2 kTyresSize{300.f, 120.f};
constexpr float kBannerLift = 150.f;  ///< above the middle, below the guide
/// From the bottom, between the steering and the dial, which is nearer the middle.
constexpr Vec2 kInstructionInset{-130.f, 36.f};
constexpr float kInstructionWidth = 760.f;
constexpr float kPopupWidth = 420.f;

void BuildMatchBar(Object& root, Object& holder) {
    auto& plate = ui::Shape(root, hud::kGlass, Picture::kRound)
                      .Border(hud::kRim)
                      .Named("Match Bar")
                      .Size(kMatchBarSize.x, kMatchBarSize.y)
                      .At(Anchor::Top, {0.f, hud::kEdge});
    // The row is centred on the plate and not clipped to it. Its fixed parts and five gaps take
    // 396 + 80 = 476 of the 560, which leaves 84 for the first icon.
    auto& row = ui::Row(plate, 16.f).LeftToRight().At(Anchor::Center);
    // This text, like the score and the clock, is a placeholder until its component writes to it.
    // The fixed widths stop the neighbours from shifting as digits change.
    auto& rank = ui::Title(row, "#-").FontSize(48.f).Tint(theme::kAccent).Named("Rank").Width(80.f);
    ui::Icon(row, "local_fire_department", theme::kIconSize, theme::kAccent);
    auto& score = ui::Title(row, "--").FontSize(56.f).Bold().Named("Score").Width(170.f);
    ui::Divider(row).Size(2.f, 48.f);
    ui::Icon(row, "timer", 34.f, theme::kMuted);
    auto& clock = ui::Label(row, "5:00").FontSize(44.f).Bold().Named("Match Clock").Width(110.f);

    auto& personal = holder.Add<PersonalUI>();
    personal.rankText = rank;
    personal.scoreText = score;
    auto& timer = holder.Add<UI_Timer>();
    timer.label = clock;
}

void BuildMultiplier(Object& root, Object& holder, TireExplosionChallenge& challenge) {
    auto& card = ui::Row(root, 12.f)
                     .Pad({18.f, 8.f})
                     .Background(hud::kGlass, 20.f)
                     .Named("Distance Multiplier")
                     .LeftToRight()
                     .At(Anchor::TopRight, kMultiplierInset);
    // The card is for reading, so touches pass through it to whatever lies below.
    card.BlocksPointer(false);
    ui::Icon(card, "place", 34.f, theme::kAccent);
    auto& label = ui::Label(card, "x1.0").FontSize(40.f).Bold().Named("Multiplier Text").Width(96.f);
    auto& slider = ui::Slider(card).Named("Multiplier Slider").Width(220.f);
    // The slider serves as a gauge: it takes no input, is kept from dimming for that reason, and
    // shows no handle. Its range is not set here.
    slider.interactable = false;
    slider.dimsWhenDisabled = false;
    slider.handle->GetObject().SetActive(false);
    slider.fill->color = theme::kAccent;

    auto& widget = holder.Add<TireMultiplierHUD>();
    // The widget reads from the challenge, so the challenge has to exist before the HUD is built.
    widget.challenge = challenge;
    widget.multiplierText = label;
    widget.multiplierSlider = slider;
}

// Returns the component because the match manager needs it too; the other widgets are reached
// through `holder`.
SafeAreaGuideHUD& BuildGuide(Object& root, Object& holder) {
    auto& column = ui::Column(root, 4.f).Named("Safe Area Guide").At(Anchor::Top, {0.f, kGuideInset});
    column.AlignItems(Align::Center);
    auto& arrow = ui::Icon(column, "navigation", 64.f, theme::kGood).Named("Guide Arrow");
    auto& distance = ui::Label(column, "").FontSize(36.f).Bold().Shadow().Named("Guide Distance");
    auto& guide = holder.Add<SafeAreaGuideHUD>();
    // The guide gets the arrow's rect, not its picture, so it can move and turn it.
    guide.arrow = arrow.GetRect();
    guide.distanceText = distance;
    return guide;
}

/// The bars that `TireHUD` on the car finds by their names.
void BuildTyreBars(Object& root) {
    auto& card = ui::Column(root, 8.f)
                     .Pad({18.f, 12.f})
                     .Background(hud::kGlass, 16.f)
                     .Named("Rear Tyres")
                     .Width(kTyresSize.x)
                     .At(Anchor::TopLeft, {hud::kEdge, kTyresInset});
    card.BlocksPointer(false);
    auto& heading = ui::Row(card, 8.f);
    ui::Icon(heading, "donut_large", 30.f, theme::kText);
    ui::Note(heading, Tr("tires.rear"));
    // Kept left to right in every language, so the left tyre's bar stays on the left.
    auto& bars = ui::Row(card, 12.f).LeftToRight();
    // These names are the link to the car's HUD. Renaming a slider here breaks the lookup without
    // a compile error.
    for (const char* name : {"RearLeftSlider", "RearRightSlider"}) {
        // Of the card's 300, padding takes 36 and the gap 12, so the bars grow to 126 each.
        auto& slider = ui::Slider(bars).Named(name).MinSize(0.f, 24.f).Grow();
        slider.interactable = false;
        slider.dimsWhenDisabled = false;
        slider.handle->GetObject().SetActive(false);
        slider.fill->color = theme::kGood;
        // The range is raised before the value is set, since a slider commonly clamps its value to
        // its range. The bars start full, and no listener is told.
        slider.maxValue = 100.f;
        slider.SetValueWithoutNotify(100.f);
    }
}

void BuildPreMatch(Object& root, Object& holder) {
    auto& panel = ui::Column(root, 10.f)
                      .Pad({40.f, 24.f})
                      .Background(hud::kGlass, 24.f)
                      .Named("Pre Match Panel")
                      .At(Anchor::Top, {0.f, kGuideInset});
    panel.AlignItems(Align::Center);
    // Title and player list start empty, and the list also starts hidden, until PreMatchPanel
    // fills them.
    auto& title = ui::Heading(panel, "").Named("Pre Match Title");
    auto& players = ui::Note(panel, "").Named("Players List").Hidden();
    auto& waiting = holder.Add<PreMatchPanel>();
    waiting.panelRoot = panel.GetObject();
    waiting.title = title;
    waiting.playersList = players;

    // Outside the panel, which goes at GO!.
    auto& count = ui::Title(root, "").FontSize(180.f).Bold().Shadow().Tint(theme::kAccent).Centered();
    count.Named("Countdown").At(Anchor::Center, {0.f, 60.f});
    holder.Add<UI_Countdown>().label = count;
}

void BuildBanner(Object& root, TireFXManager& effects) {
    // The banner is not hidden, but its label is empty, so nothing shows until a combo gives it
    // text.
    auto& banner = ui::Stack(root).Named("Combo Banner").At(Anchor::Center, {0.f, kBannerLift});
    auto& label = ui::Title(banner, "").FontSize(120.f).Bold().Shadow().Tint(theme::kAccent).Centered();
    effects.bigComboRoot = banner.GetRect();
    effects.bigComboLabel = label;
    // GetOrAdd reuses a group that is already on the object instead of adding a second one.
    effects.bigComboGroup = banner.GetObject().GetOrAdd<CanvasGroup>();
    effects.bigComboGroup->blocksPointer = false;
}

/// A point of the HUD where popups of one kind start.
RectTransform& StartPoint(Object& root, std::string name, Vec2 anchor, Vec2 inset) {
    // An 8 by 8 box without a picture; it is there for its position.
    return ui::Stack(root).Named(std::move(name)).Size(8.f).At(anchor, inset).GetRect();
}

Template PopupTemplate() {
    return {"Score Popup", [](Object& root) {
                auto& box = ui::Stack(root).Size(kPopupWidth, 80.f);
                // The label fills the 420 by 80 box and stays empty in the template, so each popup
                // needs its text after it is made.
                ui::Title(box, "").FontSize(52.f).Bold().Shadow().Tint(theme::kAccent).Centered().Stretch();
                root.GetOrAdd<CanvasGroup>().blocksPointer = false;
            }};
}

void BuildPopups(Object& root, Object& holder, TireFXManager& effects) {
    Object& layer = ui::Group(root, "Popups");
    // The layer would otherwise be able to catch touches meant for the controls beneath it.
    layer.GetOrAdd<CanvasGroup>().blocksPointer = false;
    auto& popups = holder.Add<TireScorePopupUI>();
    // The popups and their start points share this layer as parent, so positions can be compared
    // in one coordinate space.
    popups.popupRoot = RectTransform::Of(layer);
    popups.popupPrefab = PopupTemplate();

    // Offsets from the centre count upwards, so this point lies 140 below the middle.
    effects.tireScoreStartPoint = StartPoint(layer, "Score Popups", Anchor::Center, {0.f, -140.f});
    // The tyre card ends at kEdge + 300, so this point lies 80 to its right, and 470 - 440 = 30
    // below its top.
    effects.tirehealthStartPoint = StartPoint(layer, "Health Popups", Anchor::TopLeft, {hud::kEdge + 380.f, 470.f});
    effects.tirePopStartPoint = StartPoint(layer, "Tire Popups", Anchor::Center, {-300.f, -20.f});
    effects.comboStartPoint = StartPoint(layer, "Combo Popups", Anchor::Center, {300.f, -20.f});

    // Placed on the root, not in the popup layer, and hidden until the popup component shows it.
    auto& instruction = ui::Row(root, 12.f)
                            .Pad({28.f, 14.f})
                            .Background(hud::kGlass, 24.f)
                            .Named("Pop Instruction")
                            .MaxWidth(kInstructionWidth)
                            .At(Anchor::Bottom, kInstructionInset)
                            .Hidden();
    instruction.BlocksPointer(false);
    ui::Icon(instruction, "donut_large", 40.f, theme::kBad);
    // 760 - 120 = 640. The 120 covers the padding of 56, the icon of 40 and the gap of 12, with 12
    // to spare.
    ui::Paragraph(instruction, Tr("tires.pop_instruction")).MaxWidth(kInstructionWidth - 120.f);
    popups.tirePopInstruction = instruction.GetObject();
}

void BuildEffects(Object& holder, TireFXManager& effects) {
    // One audio source on the holder is given to the effects manager along with the three clips.
    effects.sfxSource = holder.Add<AudioSource>();
    effects.tirePopClip = sounds::PopAccent();
    effects.comboMilestoneClip = sounds::ComboMilestone();
    effects.damageClip = sounds::DamageTick();
}

}  // namespace

void BuildChallengeHud(Object& holder, const HudSlots& slots, GameNetworkManager& match,
                       TireExplosionChallenge& challenge) {
    // Neither pointer is checked, so the HUD slots must already hold the mode manager and its
    // challenge root.
    Object& root = *slots.modes->tireChallengeRoot;
    auto& effects = holder.Add<TireFXManager>();
    BuildEffects(holder, effects);
    BuildMatchBar(root, holder);
    BuildMultiplier(root, holder, challenge);
    match.safeAreaGuideHUD = BuildGuide(root, holder);
    BuildTyreBars(root);
    BuildBanner(root, effects);
    BuildPopups(root, holder, effects);
    BuildPreMatch(root, holder);
}

// Starts hidden and is returned so that the caller can show it. It lies on the given canvas, not
// on the challenge root, and so does not depend on that root being visible.
Object& BuildTyresFittedNote(Object& canvas) {
    auto& note = ui::Row(canvas, 10.f)
                     .Pad({24.f, 12.f})
                     .Background(hud::kGlass, 24.f)
                     .Named("Tyres Fitted")
                     .At(Anchor::Top, {0.f, kGuideInset})
                     .Hidden();
    note.BlocksPointer(false);
    ui::Icon(note, "donut_large", 32.f, theme::kGood);
    ui::Label(note, Tr("tires.fitted"));
    return note;
}
