/*
 * Lays out the waiting room, with the members on one side and the room's card on the other, and
 * wires it to two components. The LobbyPanel on the page takes the texts, the map pictures and the
 * countdown, while the given RoomCreator takes the page, the member list and the row template;
 * both hold the start button. The panel is added before either half is built, because both store
 * widgets in it.
 */
#include "content/screens/online/WaitingRoom.h"

#include "content/screens/garage/MapArt.h"
#include "engine/ui/Ui.h"
#include "game/common/maps/MapNames.h"
#include "game/online/lobby/LobbyPanel.h"
#include "game/online/lobby/PlayerItem.h"
#include "game/online/lobby/RoomCreator.h"
#include "game/services/ads/AdTrigger.h"

namespace {

constexpr float kRowHeight = 128.f;
// Kept clear at the end of the page's body for the banner ad that comes with the page.
constexpr float kBannerRoom = 64.f;

void BuildPlayerRow(Object& root) {
    auto& item = root.Add<PlayerItem>();
    root.Add<RectTransform>();
    root.Add<Box>().flow = Flow::Column;
    auto& row = ui::CardRow(root).Height(kRowHeight);
    auto& level = ui::Shape(row, theme::kWell, Picture::kRound).Border(theme::kAccent, 3.f).Size(72.f);
    item.playerLvlText = ui::Label(level, "0").Bold().Centered().Stretch(8.f);
    item.flagImage = ui::Picture(row).Fitted(Fit::Contain).Rounded(4.f).Size(64.f, 48.f);
    item.playerNameText = ui::Label(row).FontSize(40.f).Ellipsis().Grow();
    // As the badge call returns an inner part, its parent is kept, so that the badge is switched
    // as a whole.
    item.crown = ui::Badge(row, Tr("online.host")).GetObject().Parent();
    item.kickButton = ui::DangerButton(row, Tr("online.kick")).Width(220.f);
    // LeaveRoom is a static function and needs no particular row, which is why the page's back
    // button can use it as well.
    item.leaveButton = ui::Button(row, Tr("online.leave")).Width(220.f).OnClick(item, PlayerItem::LeaveRoom);
}

void BuildMembers(Object& parent, RoomCreator& creator, LobbyPanel& panel) {
    auto& members = ui::Panel(parent).Grow();
    auto& header = ui::Row(members);
    ui::Heading(header, Tr("online.players")).Grow();
    panel.playerCountText = ui::Heading(header).Named("Head Count").Tint(theme::kAccent);
    creator.playerListParent = ui::Column(members).Named("Members").GetObject();
    creator.playerItemPrefab = {"Member", BuildPlayerRow};

    ui::Spacer(members);
    auto& news = ui::Row(members).Hidden();
    ui::Icon(news, "person_add", theme::kIconSize, theme::kGood);
    ui::Label(news, Tr("online.new_player")).Tint(theme::kMuted);
    panel.newPlayerName = ui::Label(news).Tint(theme::kGood).Bold().Ellipsis().Grow();
    // Keeps the whole row, so the icon, the caption and the name show and hide together.
    panel.newPlayerEnterMsg = news.GetObject();
}

void BuildRoomCard(Object& parent, RoomCreator& creator, LobbyPanel& panel) {
    auto& card = ui::Panel(parent).Width(680.f);
    panel.mapImage = ui::Picture(card).Fitted(Fit::Cover).Rounded().Height(300.f);
    // The pictures follow the order of kScenes, the same order in which the lobbies fill the
    // creator's map list, so one index fits both.
    for (const std::string_view map : MapNames::kScenes) panel.mapSprites.push_back(MapArt(map));
    panel.mapNameText = ui::Heading(card).Named("Map Name");

    auto& code = ui::CardRow(card).Pad(theme::kGap).Named("Room Code");
    ui::Note(code, Tr("online.code"));
    panel.roomCodeText = ui::Label(code).Bold().Ellipsis().Grow();
    ui::IconButton(code, "content_copy").OnClick(panel, &LobbyPanel::BTN_CopyRoomCode);
    // Hiding this row takes the copy button away along with the code.
    panel.roomCodeBox = code.GetObject();

    panel.timerTxtText = ui::Title(card).Named("Countdown").FontSize(112.f).Tint(theme::kAccent).Centered().Grow();
    // The note and the button share one place, with the button on top. Where the button is hidden,
    // the note that the host starts the game comes into view.
    auto& start = ui::Stack(card).Height(theme::kTouchSize);
    ui::Note(start, Tr("online.host_starts")).Centered().Stretch();
    auto& button = ui::PrimaryButton(start, Tr("online.start")).WithIcon("play_arrow").Stretch();
    creator.startButton = panel.startButton = button.OnClick(panel, &LobbyPanel::StartGameWithTimer).GetObject();
}

}  // namespace

void BuildWaitingRoom(Object& parent, RoomCreator& creator) {
    auto& page = ui::Page(parent, Tr("online.waiting_room")).Named("Waiting Room").Hidden();
    auto& panel = page.GetObject().Add<LobbyPanel>();
    ui::BackButton(page).OnClick(panel, PlayerItem::LeaveRoom);
    creator.PlayerRoomPanel = page.GetObject();

    auto& body = ui::Row(page, theme::kPadding).AlignItems(Align::Stretch).Pad({0.f, 0.f, 0.f, kBannerRoom}).Grow();
    BuildMembers(body, creator, panel);
    BuildRoomCard(body, creator, panel);

    // The page is still hidden here, so both fields are set before the trigger is first enabled.
    auto& banner = page.GetObject().Add<SKV::Ads::AdTrigger>();
    banner.adType = SKV::Ads::AdTrigger::AdType::Banner;
    banner.showOnEnable = true;
}
