/*
 * Builds the multiplayer part of the HUD and wires it to the components that run it. One
 * `GameplayPlayerList` is made first and passed through the builders, which fill its fields with
 * the banners, the people button, the panel and the recipe for a row. Voice has two kinds of
 * owner: a `VoiceIconsUI` on the room bar for the player's own buttons, and a `PlayerVoiceRowUI`
 * on each row. The widgets live under the multiplayer root, while the list component does not.
 */
#include "content/screens/drive/PlayerListHud.h"

#include "content/screens/drive/HudSlots.h"
#include "content/screens/drive/HudStyle.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"
#include "game/driverview/hud/ModeUIManager.h"
#include "game/online/players/GameplayPlayerList.h"
#include "game/online/players/MultiplayerPlayerCountSetter.h"
#include "game/online/players/PlayerNameInGame.h"
#include "game/online/voice/PlayerVoiceRowUI.h"
#include "game/online/voice/VoiceIconsUI.h"

namespace {

constexpr float kListWidth = 700.f;
constexpr float kRowHeight = 96.f;
constexpr float kBannerTop = 150.f;  ///< below the points
/// Left of the button for leaving the car, on its line.
constexpr Vec2 kPeopleInset{hud::kEdge + theme::kTouchSize + theme::kGap, hud::kEdge + theme::kTouchSize + theme::kGap};
// Two button steps below the edge, so one step below the room bar.
constexpr Vec2 kListInset{hud::kEdge, hud::kEdge + 2.f * (theme::kTouchSize + theme::kGap)};

constexpr float kRowVoiceSize = 72.f;

// Points to icons without owning them; they are children of the button that they were added to.
struct VoiceIcons {
    Object* muted;
    Object* unmuted;
    Object* waves;
};

/// A round button whose icons a voice component switches.
Button& VoiceToggle(Object& parent, float size) {
    Button& button = hud::RoundButton(parent, "mic_off", size);
    // Free flow lets several icons lie on the same spot instead of lining up.
    button.GetBox().flow = Flow::Free;
    // The button's own icon would show beneath those that the component switches.
    button.icon->GetObject().SetActive(false);
    return button;
}

/// The muted and the open icon in the middle of the button, and the waves at its corner while someone talks.
VoiceIcons AddVoiceIcons(Button& button, const char* muted, const char* unmuted, float size) {
    // A row's button of 72 gets icons of 40 (39.6 rounded) and waves of 29 (28.8 rounded). All
    // three start hidden, so nothing is seen until the component shows one.
    const float iconSize = std::round(size * 0.55f);
    auto& off = ui::Icon(button, muted, iconSize).At(Anchor::Center).Named("Muted").Hidden();
    auto& open = ui::Icon(button, unmuted, iconSize).At(Anchor::Center).Named("Open").Hidden();
    auto& waves = ui::Icon(button, "graphic_eq", std::round(size * 0.4f), theme::kGood);
    waves.At(Anchor::TopRight).Named("Waves").Hidden();
    return {&off.GetObject(), &open.GetObject(), &waves.GetObject()};
}

/// The own row shows the microphone; the others' rows show their speakers.
void BuildRowVoice(Object& row, PlayerVoiceRowUI& voice) {
    // One button carries both sets, six icons in all. They overlap, so the component must show
    // icons from one set only.
    Button& toggle = VoiceToggle(row, kRowVoiceSize).Named("Voice");
    voice.toggleBtn = toggle;
    const VoiceIcons own = AddVoiceIcons(toggle, "mic_off", "mic", kRowVoiceSize);
    voice.myMuted = own.muted;
    voice.myUnmuted = own.unmuted;
    voice.myWaves = own.waves;
    const VoiceIcons other = AddVoiceIcons(toggle, "volume_off", "volume_up", kRowVoiceSize);
    voice.otherMuted = other.muted;
    voice.otherUnmuted = other.unmuted;
    voice.otherWaves = other.waves;
}

// The recipe for one player's row, run on a bare object each time the prefab is made. That is why
// the rectangle and the box are added by hand here, before anything is laid out inside them.
void BuildRow(Object& root) {
    auto& item = root.Add<PlayerNameInGame>();
    root.Add<RectTransform>();
    root.Add<Box>().flow = Flow::Column;
    auto& row = ui::CardRow(root).Pad({theme::kGap, 4.f}).Height(kRowHeight);
    row.GetRect().mirroring = Mirroring::ByLanguage;
    item.playerNameText = ui::Label(row).Named("Name").Bold().Ellipsis().Grow();
    // Keeps the flame before the number even where the language mirrors the rest of the row.
    auto& score = ui::Row(row, 6.f).LeftToRight().Width(170.f);
    ui::Icon(score, "local_fire_department", 36.f, theme::kAccent);
    item.scoreText = ui::Label(score, "0").Named("Score").Ellipsis().Grow();
    BuildRowVoice(row, root.Add<PlayerVoiceRowUI>());
    item.kickButton = ui::DangerButton(row, Tr("online.kick")).Width(150.f);
}

void BuildList(Box& root, GameplayPlayerList& list) {
    auto& panel = ui::Column(root, 8.f)
                      .Pad(theme::kGap)
                      .Background(hud::kGlass, 24.f)
                      .Named("Player List")
                      .At(Anchor::TopRight, kListInset)
                      .Width(kListWidth);
    ui::Heading(panel, Tr("online.players")).GetRect().mirroring = Mirroring::ByLanguage;
    // The rows get a column of their own, so that the heading is not among them; the panel around
    // both is handed over separately.
    list.playerListParent = ui::Column(panel, 8.f).Named("Players").GetObject();
    // A name and a function instead of a finished object: `BuildRow` runs later, for each row.
    list.playerNamePrefab = {"Player Row", BuildRow};
    list.MainPlayerListParent = panel.GetObject();
}

/// A group with one round button, which the voice component shows only where voice is.
Button& VoiceButton(Object& bar, std::string name, Ref<Object>& group) {
    // Made before the name is moved away below. "Microphone" gives the group "Microphone Controls"
    // and the button "Microphone".
    auto& holder = ui::Row(bar, 0.f).Named(name + " Controls");
    group = holder.GetObject();
    return VoiceToggle(holder, theme::kTouchSize).Named(std::move(name));
}

// The component sits on the bar itself, outside the two groups, so hiding a group does not switch
// it off. It is returned because the note about a missing microphone is built elsewhere.
VoiceIconsUI& BuildVoiceButtons(Object& bar) {
    auto& voice = bar.Add<VoiceIconsUI>();
    Button& mic = VoiceButton(bar, "Microphone", voice.micControls);
    const VoiceIcons micIcons = AddVoiceIcons(mic, "mic_off", "mic", theme::kTouchSize);
    voice.micButton = mic;
    voice.micMuted = micIcons.muted;
    voice.micUnmuted = micIcons.unmuted;
    voice.micWaves = micIcons.waves;

    Button& speaker = VoiceButton(bar, "Speaker", voice.speakerControls);
    const VoiceIcons speakerIcons = AddVoiceIcons(speaker, "volume_off", "volume_up", theme::kTouchSize);
    voice.speakerButton = speaker;
    voice.spkMuted = speakerIcons.muted;
    voice.spkUnmuted = speakerIcons.unmuted;
    voice.spkWaves = speakerIcons.waves;
    return voice;
}

// The bar hangs from its right corner, so a longer fill text widens it to the left. The fill lets
// taps through, unlike the buttons beside it.
VoiceIconsUI& BuildPeopleButton(Box& root, GameplayPlayerList& list) {
    auto& bar = ui::Row(root, 8.f).Named("Room Bar").At(Anchor::TopRight, kPeopleInset);
    auto& fill = ui::Row(bar, 6.f).Pad({18.f, 8.f}).Background(hud::kGlass, 24.f).LeftToRight();
    fill.BlocksPointer(false);
    fill.GetObject().Add<MultiplayerPlayerCountSetter>().playerCount = ui::Label(fill, "").Bold().Named("Fill");
    VoiceIconsUI& voice = BuildVoiceButtons(bar);
    list.playerListButton = hud::RoundButton(bar, "people").Named("Players - Button");
    return voice;
}

Object& BuildBanner(Object& column, const char* icon, Color tint, const char* textKey) {
    auto& banner = ui::Row(column, 10.f).Pad({24.f, 12.f}).Background(hud::kGlass, 24.f).Hidden();
    banner.BlocksPointer(false);
    banner.GetRect().mirroring = Mirroring::ByLanguage;
    // Left empty for the player's name. A long name is cut at 520, so that the message after it
    // stays readable.
    ui::Label(banner).Bold().Tint(tint).Ellipsis().MaxWidth(520.f);
    ui::Label(banner, Tr(textKey));
    ui::Icon(banner, icon, 32.f, tint);
    return banner.GetObject();
}

Box& BuildBanners(Box& root, GameplayPlayerList& list) {
    // One column for all banners, so that those shown together stack instead of overlapping.
    auto& column = ui::Column(root, 0.f).Named("Player Banners").At(Anchor::Top, {0.f, kBannerTop});
    column.BlocksPointer(false);
    list.playerEnterMsg = BuildBanner(column, "person_add", theme::kGood, "players.joined");
    list.playerExitMsg = BuildBanner(column, "person_remove", theme::kMuted, "players.left");
    list.playerKickMsg = BuildBanner(column, "block", theme::kBad, "players.removed");
    return column;
}

/// Said where the player looks after tapping the microphone, which can still be tapped without one.
Object& BuildNoMicrophoneBanner(Box& column) {
    auto& banner = ui::Row(column, 10.f).Named("No Microphone").Pad({24.f, 12.f}).Background(hud::kGlass, 24.f);
    banner.BlocksPointer(false).Hidden();
    banner.GetRect().mirroring = Mirroring::ByLanguage;
    ui::Icon(banner, "mic_off", 32.f, theme::kBad);
    ui::Label(banner, Tr("players.no_microphone"));
    return banner.GetObject();
}

}  // namespace

void BuildPlayerListHud(const HudSlots& slots) {
    // Away from the HUD, which is inactive while paused: the drive must end when the room is left at any time.
    auto& list = scene::NewManager<GameplayPlayerList>();
    // `modes` and its multiplayer root must be set by now, as both are dereferenced.
    auto& root = ui::Group(*slots.modes->multiplayerRoot, "Players HUD");
    Box& banners = BuildBanners(root, list);
    // The banners come first because the note about the microphone joins their column.
    BuildPeopleButton(root, list).noMicNote = BuildNoMicrophoneBanner(banners);
    // Built last, so that the open list lies over the banners where they meet.
    BuildList(root, list);
}
