#include "content/screens/drive/PlayerListHud.h"

#include "content/screens/drive/HudSlots.h"
#include "content/screens/drive/HudStyle.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"
#include "game/driverview/hud/ModeUIManager.h"
#include "game/online/players/GameplayPlayerList.h"
#include "game/online/players/MultiplayerPlayerCountSetter.h"
#include "game/online/players/PlayerNameInGame.h"

namespace {

constexpr float kListWidth = 700.f;
constexpr float kRowHeight = 96.f;
constexpr float kBannerTop = 150.f;  ///< below the points
/// Left of the button for leaving the car, on its line.
constexpr Vec2 kPeopleInset{hud::kEdge + theme::kTouchSize + theme::kGap, hud::kEdge + theme::kTouchSize + theme::kGap};
constexpr Vec2 kListInset{hud::kEdge, hud::kEdge + 2.f * (theme::kTouchSize + theme::kGap)};

void BuildRow(Object& root) {
    auto& item = root.Add<PlayerNameInGame>();
    root.Add<RectTransform>();
    root.Add<Box>().flow = Flow::Column;
    auto& row = ui::CardRow(root).Pad({theme::kGap, 4.f}).Height(kRowHeight);
    row.GetRect().mirroring = Mirroring::ByLanguage;
    item.playerNameText = ui::Label(row).Named("Name").Bold().Ellipsis().Grow();
    auto& score = ui::Row(row, 6.f).LeftToRight().Width(170.f);
    ui::Icon(score, "local_fire_department", 36.f, theme::kAccent);
    item.scoreText = ui::Label(score, "0").Named("Score").Ellipsis().Grow();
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
    list.playerListParent = ui::Column(panel, 8.f).Named("Players").GetObject();
    list.playerNamePrefab = {"Player Row", BuildRow};
    list.MainPlayerListParent = panel.GetObject();
}

void BuildPeopleButton(Box& root, GameplayPlayerList& list) {
    auto& bar = ui::Row(root, 8.f).Named("Room Bar").At(Anchor::TopRight, kPeopleInset);
    auto& fill = ui::Row(bar, 6.f).Pad({18.f, 8.f}).Background(hud::kGlass, 24.f).LeftToRight();
    fill.BlocksPointer(false);
    fill.GetObject().Add<MultiplayerPlayerCountSetter>().playerCount = ui::Label(fill, "").Bold().Named("Fill");
    list.playerListButton = hud::RoundButton(bar, "people").Named("Players - Button");
}

Object& BuildBanner(Object& column, const char* icon, Color tint, const char* textKey) {
    auto& banner = ui::Row(column, 10.f).Pad({24.f, 12.f}).Background(hud::kGlass, 24.f).Hidden();
    banner.BlocksPointer(false);
    banner.GetRect().mirroring = Mirroring::ByLanguage;
    ui::Label(banner).Bold().Tint(tint).Ellipsis().MaxWidth(520.f);
    ui::Label(banner, Tr(textKey));
    ui::Icon(banner, icon, 32.f, tint);
    return banner.GetObject();
}

void BuildBanners(Box& root, GameplayPlayerList& list) {
    auto& column = ui::Column(root, 0.f).Named("Player Banners").At(Anchor::Top, {0.f, kBannerTop});
    column.BlocksPointer(false);
    list.playerEnterMsg = BuildBanner(column, "person_add", theme::kGood, "players.joined");
    list.playerExitMsg = BuildBanner(column, "person_remove", theme::kMuted, "players.left");
    list.playerKickMsg = BuildBanner(column, "block", theme::kBad, "players.removed");
}

}  // namespace

void BuildPlayerListHud(const HudSlots& slots) {
    // Away from the HUD, which is inactive while paused: the drive must end when the room is left at any time.
    auto& list = scene::NewManager<GameplayPlayerList>();
    auto& root = ui::Group(*slots.modes->multiplayerRoot, "Players HUD");
    BuildBanners(root, list);
    BuildPeopleButton(root, list);
    BuildList(root, list);
}
