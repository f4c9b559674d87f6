/*
 * Builds the garage's screens for online play: a mode picker, a lobby each for freeroam and
 * roleplay, and the dialog for an unreachable server. Each lobby is a hidden group that holds its
 * list page, create dialog, code prompt and waiting room, all served by one room creator. The
 * builders store panels and widgets in the managers' fields, and most buttons call straight into
 * those managers. BuildLobbyPage has to run before BuildCreateRoomDialog, which writes through the
 * creator's updateMapName. Pages made later lie over earlier ones, so the order of the calls
 * matters.
 */
#include "content/screens/online/OnlineScreens.h"

#include "content/screens/garage/GarageLayout.h"
#include "content/screens/garage/MapArt.h"
#include "content/screens/online/RoomDialogs.h"
#include "content/screens/online/WaitingRoom.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"
#include "game/common/language/ArabicDetector.h"
#include "game/common/maps/UpdateMapName.h"
#include "game/online/LobbyManager.h"
#include "game/online/ModeManager.h"
#include "game/online/MultiplayerAutoRejoin.h"
#include "game/online/MultiplayerManager.h"
#include "game/online/MultiplayerSceneManager.h"
#include "game/online/lobby/MultiplayerModeManager.h"
#include "game/online/lobby/RoomCreator.h"
#include "game/online/lobby/RoomItem.h"
#include "game/online/lobby/ServerAddressForm.h"
#include "game/online/roleplay/RolePlayRoomCreator.h"
#include "game/online/roleplay/RoleSelector.h"
#include "game/online/voice/VoiceManager.h"
#include "game/online/voice/VoiceRecorder.h"
#include "game/shell/hub/GarageManager.h"

namespace {

// Fills the root of one room entry; BuildOnlineScreens hands it to the lobby manager as the
// builder of its room template. The join button gets no handler here, only a place in the
// RoomItem.
void BuildRoomRow(Object& root) {
    auto& item = root.Add<RoomItem>();
    root.Add<RectTransform>();
    root.Add<Box>().flow = Flow::Column;
    auto& row = ui::CardRow(root).Pad({theme::kPadding, theme::kGap});
    // The row keeps the detector and not the label, so a room name is set by way of the detector,
    // which then reaches the label.
    item.roomNameText = root.Add<ArabicDetector>();
    item.roomNameText->roomNameFieldText = ui::Label(row).FontSize(40.f).Ellipsis().Grow();
    item.roomTypeText = ui::Label(row).Named("Kind").Tint(theme::kMuted).Centered().Width(160.f);
    ui::Icon(row, "people", theme::kIconSize, theme::kMuted);
    item.playerCountText = ui::Label(row).Named("Fill").Bold().Width(112.f);
    // A count made of two numbers, such as 2/6, could read the wrong way round in a right-to-left
    // layout.
    item.playerCountText->format.direction = TextDirection::LeftToRight;
    item.joinButton = ui::Button(row, Tr("online.join")).Width(200.f);
}

/// The note lies behind the rows, so it shows only while there are none.
Object& BuildRoomList(Object& parent, Ref<Object>& container) {
    // Two things come out: `container` is set to the list's content, where the rows go, and the
    // return value is the whole panel, which both lobbies store as their join panel.
    auto& panel = ui::Panel(parent).Named("Room List").Grow();
    ui::Heading(panel, Tr("online.rooms"));
    // A stack lays its children over one another in the order they are added, so the note has to
    // come before the list.
    auto& area = ui::Stack(panel).Grow();
    ui::Note(area, Tr("online.no_rooms")).Centered().Stretch(Anchor::TopLeft, Anchor::TopRight).Height(120.f);
    container = ui::List(area).Stretch().content->GetObject();
    return panel;
}

// The panel ends with a spacer, so the buttons and rows that a caller adds to it sit at its lower
// edge.
Box& AddAction(Object& parent, const char* icon, const char* titleKey, const char* noteKey) {
    auto& panel = ui::Panel(parent).Grow();
    auto& header = ui::Row(panel);
    ui::Icon(header, icon, 64.f, theme::kAccent);
    ui::Heading(header, Tr(titleKey)).Grow();
    ui::Paragraph(panel, Tr(noteKey)).Tint(theme::kMuted);
    ui::Spacer(panel);
    return panel;
}

/// What both lobbies show: the room list, quick join and the card of one's own room, whose New Room calls
/// `showCreate`. Gives the room list's panel.
Object& BuildLobbyPage(auto& screen, std::string_view title, RoomCreator& creator, ModeManager& modes,
                       LobbyManager& lobby, Ref<Object>& roomList, void (ModeManager::*showCreate)()) {
    // The creator gets a copy of the scene names, so the roleplay lobby can replace one entry
    // without touching the shared list.
    creator.maps.assign(MapNames::kScenes.begin(), MapNames::kScenes.end());
    creator.modeManager = modes;
    // Must be set before the map label below is stored in it. `template` is needed because the
    // type of `screen` is deduced.
    creator.updateMapName = screen.GetObject().template Add<UpdateMapName>();

    auto& page = ui::Page(screen, Tr(title)).Named("Lobby");
    // Leaves online play altogether, by the same call as the back button of the mode picker.
    ui::BackButton(page).OnClick(modes, &ModeManager::HideMultiplayer);
    auto& body = ui::Row(page, theme::kPadding).AlignItems(Align::Stretch).Grow();
    Object& list = BuildRoomList(body, roomList);

    auto& actions = ui::Column(body, theme::kPadding).Width(600.f);
    auto& quick = AddAction(actions, "flash_on", "online.quick_title", "online.quick_note");
    ui::PrimaryButton(quick, Tr("online.quick_join")).OnClick(lobby, &LobbyManager::QuickJoin);
    creator.quickJoinPanel = quick.GetObject();

    auto& own = AddAction(actions, "add_circle", "online.own_title", "online.own_note");
    auto& map = ui::Row(own);
    ui::Icon(map, "place", theme::kIconSize, theme::kMuted);
    creator.updateMapName->mapNameText = ui::Label(map).Grow();
    // `showCreate` is a member function pointer that is called on `modes`, so this one line opens
    // the freeroam dialog in one lobby and the roleplay dialog in the other.
    ui::Button(own, Tr("online.create")).Named("New Room").OnClick(modes, showCreate);
    return list;
}

void BuildFreeroamLobby(Object& canvas, ModeManager& modes, LobbyManager& lobby) {
    // Only the group is hidden, not the lobby page inside it. Showing the group therefore brings
    // up the page at once, while the dialogs and the waiting room stay closed until they are shown
    // themselves.
    auto& screen = ui::Group(canvas, "Freeroam Lobby").Hidden();
    modes.freeroamMultiplayerModePanel = screen.GetObject();
    auto& creator = screen.GetObject().Add<RoomCreator>();
    // Two fields are filled by this call: the room list's container through the reference, and the
    // join panel from the return value.
    modes.freeroamJoinRoomPanel =
        BuildLobbyPage(screen, "online.freeroam", creator, modes, lobby, lobby.freeroamRoomListContainer,
                       &ModeManager::ShowFreeroamCreateRoomPanel);

    auto& dialog = BuildCreateRoomDialog(screen, creator);
    ui::CloseButton(dialog).OnClick(modes, &ModeManager::HideFreeroamCreateRoomPanel);
    modes.freeroamCreateRoomPanel = dialog.GetObject();
    BuildCodePrompt(screen, creator);
    BuildWaitingRoom(screen, creator);
}

/// One of the two large cards of the role panel.
Button& AddRoleCard(Object& cards, const char* name, const char* icon, const char* key, Ref<Object>& chosenMark) {
    // `key` names two texts: "roleplay.police" is the title and "roleplay.police_note" the line
    // below it, so a new role needs both. The card gets no click handler here; the caller stores
    // it in the RoleSelector.
    auto& card = ui::CardButton(cards, name).Grow();
    card.GetBox().AlignItems(Align::Center);
    ui::Icon(card, icon, 120.f, theme::kAccent);
    ui::Title(card, Tr(key)).Centered();
    ui::Paragraph(card, Tr(std::string(key) + "_note")).Centered().Tint(theme::kMuted);
    // An outline that starts hidden, handed out so that the selector can mark the chosen card.
    chosenMark = ui::Outline(card, theme::kGood).Hidden().GetObject();
    return card;
}

/// Over the waiting room, which the first pick opens behind it.
RoleSelector& BuildRolePanel(Object& parent, RolePlayRoomCreator& creator) {
    auto& dialog = ui::Dialog(parent, Tr("roleplay.pick_title"), 1200.f).Named("Role Panel").Hidden();
    auto& selector = dialog.GetObject().Add<RoleSelector>();
    // One half of a link that goes both ways: the creator gets its selector from the return value,
    // in BuildRoleplayLobby.
    selector.rolePlayRoomCreator = creator;
    ui::Paragraph(dialog, Tr("roleplay.pick_note")).Centered().Tint(theme::kMuted);
    auto& cards = ui::Row(dialog, theme::kPadding).AlignItems(Align::Stretch);
    selector.policeButton = AddRoleCard(cards, "Police", "local_police", "roleplay.police", selector.policeChosenMark);
    selector.drifterButton =
        AddRoleCard(cards, "Drifter", "directions_car", "roleplay.drifter", selector.drifterChosenMark);
    auto& footer = ui::Row(dialog, theme::kPadding);
    ui::Button(footer, Tr("common.back"))
        .Named("Back")
        .WithIcon("arrow_back")
        .Cancels()
        .OnClick(selector, &RoleSelector::Back);
    ui::Spacer(footer);
    auto& next = ui::PrimaryButton(footer, Tr("roleplay.continue")).Named("Continue").WithIcon("arrow_forward");
    selector.continueButton = next.OnClick(selector, &RoleSelector::Continue);
    return selector;
}

/// The roleplay dialog's pair of role buttons, which pick the side before there is a room, through the role panel.
void AddRoleChoice(Box& row, RolePlayRoomCreator& creator) {
    auto& strip = ui::TabStrip(row).Grow();
    Button& police = ui::Tab(strip, Tr("roleplay.police")).Named("Pick Police");
    Button& drifter = ui::Tab(strip, Tr("roleplay.drifter")).Named("Pick Drifter");
    // Sets both tabs at a time, so marking one clears the other: mark(true) lights the police tab
    // and dims the drifter tab. Both handlers hold a copy of it; its captures refer to the buttons
    // themselves, which live on after this function returns.
    const auto mark = [&police, &drifter](bool isPolice) {
        ui::ShowTabAsChosen(police, isPolice);
        ui::ShowTabAsChosen(drifter, !isPolice);
    };
    police.OnClick(creator, [&creator, mark] {
        // The role panel is built after this row, so the handler asks the creator for it at the
        // time of the tap and does not capture it. Without a panel the tap does nothing, and the
        // tabs keep their marks.
        if (!creator.selectRolePanel) return;
        creator.selectRolePanel->SelectPoliceRole();
        mark(true);
    });
    drifter.OnClick(creator, [&creator, mark] {
        if (!creator.selectRolePanel) return;
        creator.selectRolePanel->SelectDrifterRole();
        mark(false);
    });
    // Starts hidden and is kept by the creator, like the alert marks beside the room name and the
    // code.
    creator.roleAlertIcon = ui::Icon(row, "error", 56.f, theme::kBad).Named("Role Alert").Hidden().GetObject();
}

void BuildRoleplayLobby(Object& canvas, ModeManager& modes, LobbyManager& lobby) {
    auto& screen = ui::Group(canvas, "Roleplay Lobby").Hidden();
    modes.roleplayMultiplayerModePanel = screen.GetObject();
    auto& creator = screen.GetObject().Add<RolePlayRoomCreator>();
    modes.roleplayJoinRoomPanel =
        BuildLobbyPage(screen, "online.roleplay", creator, modes, lobby, lobby.roleplayRoomListContainer,
                       &ModeManager::ShowRoleplayCreateRoomPanel);
    // Has to follow BuildLobbyPage, which fills the whole list and would overwrite an earlier
    // change. The index must lie within the scene list. Only the name changes, so the other maps
    // keep their positions.
    creator.maps[RolePlayRoomCreator::kRoleplayMapIndex] = "Roleplay";

    // Passing a callback is what makes this the roleplay form of the dialog. It runs while the
    // dialog is being built, at the point where the role row belongs.
    auto& dialog = BuildCreateRoomDialog(screen, creator, [&creator](Box& row) { AddRoleChoice(row, creator); });
    ui::CloseButton(dialog).OnClick(modes, &ModeManager::HideRoleplayCreateRoomPanel);
    modes.roleplayCreateRoomPanel = dialog.GetObject();
    BuildCodePrompt(screen, creator);
    BuildWaitingRoom(screen, creator);
    // Built last so that it lies over the waiting room. From here on the role tabs in the create
    // dialog have a selector to call.
    creator.selectRolePanel = BuildRolePanel(screen, creator);
}

void AddOnlineMode(Object& cards, MultiplayerModeManager& picker, std::string_view map, const char* icon,
                   const std::string& key, void (MultiplayerModeManager::*select)()) {
    auto& card = AddModeCard(cards, MapArt(map), icon, Tr(key), Tr(key + "_note")).OnClick(picker, select);
    // Outlines are added in the order of the calls, so freeroam has index 0 and roleplay index 1.
    // Code that picks an outline by its index depends on that order.
    picker.greenOutlines.push_back(ui::Outline(card, theme::kGood).Hidden().GetObject());
}

/// Where the player's friends are: the same room server lets them meet.
void AddServerAddresses(Object& page) {
    auto& panel = ui::Panel(page).Named("Servers");
    auto& form = panel.GetObject().Add<ServerAddressForm>();
    // Each field has a caption above it, which makes its column taller than the button. Aligning
    // to the end puts the apply button level with the input boxes.
    auto& fields = ui::Row(panel, theme::kPadding).AlignItems(Align::End);
    // Both fields show the same hint; only the caption and the object name tell them apart.
    const auto addField = [&fields](const char* key, const char* name) -> InputField& {
        auto& column = ui::Column(fields, 8).Grow();
        ui::Label(column, Tr(key)).FontSize(theme::kSmallSize).Tint(theme::kMuted);
        return ui::InputField(column, Tr("online.private_server")).Named(name);
    };
    form.roomsAddressField = addField("online.rooms_address", "Rooms Address");
    form.backendAddressField = addField("online.backend_address", "Backend Address");
    // Starts disabled, so a tap can't apply anything until the button is enabled through the
    // form's reference.
    form.applyButton = ui::Button(fields, Tr("online.address_apply")).Named("Apply Addresses").Disabled();
    form.applyButton->OnClick(form, &ServerAddressForm::Apply);
    ui::Note(panel, Tr("online.address_note")).Wrap();
    form.problemText = ui::Note(panel).Named("Address Problem").Tint(theme::kBad);
}

Object& BuildModePicker(Object& canvas, ModeManager& modes, MultiplayerModeManager& picker) {
    auto& page = ui::Page(canvas, Tr("online.title")).Named("Online Modes").Hidden();
    ui::BackButton(page).OnClick(modes, &ModeManager::HideMultiplayer);
    auto& cards = ui::Row(page, theme::kPadding).AlignItems(Align::Stretch).Justify(Align::Center).Grow();
    AddOnlineMode(cards, picker, "City", "explore", "online.freeroam", &MultiplayerModeManager::SelectFreeRoamMode);
    AddOnlineMode(cards, picker, "Binban", "local_police", "online.roleplay",
                  &MultiplayerModeManager::SelectRoleplayMode);

    AddServerAddresses(page);
    // The fixed height keeps the footer's place while the go button is hidden, so the cards do not
    // move when it appears.
    auto& footer = ui::Row(page).Height(theme::kTouchSize).Justify(Align::End);
    auto& go = ui::PrimaryButton(footer, Tr("online.go")).WithIcon("play_arrow").Width(400.f).Hidden();
    // The picker gets the button's object and not the button, since what it has to switch is
    // whether the button is there at all.
    picker.goButton = go.OnClick(picker, &MultiplayerModeManager::Go).GetObject();
    return page;
}

// The dialog closes itself: its one button hides it without a call to any manager.
Object& BuildUnreachableDialog(Object& canvas) {
    auto& dialog = ui::Dialog(canvas, Tr("online.unreachable")).Named("Server Unreachable").Hidden();
    ui::Paragraph(dialog, Tr("online.unreachable_note"));
    ui::PrimaryButton(dialog, Tr("online.ok")).Cancels().Hides(dialog);
    return dialog;
}

}  // namespace

void BuildOnlineScreens(GarageLayout& garage) {
    Object& canvas = *garage.pages;
    ModeManager& modes = garage.modes;
    LobbyManager& lobby = garage.lobby;
    scene::NewManager<MultiplayerManager>();
    scene::NewManager<MultiplayerSceneManager>();
    scene::NewManager<MultiplayerAutoRejoin>();
    Object& voice = scene::NewObject("Voice Manager");
    voice.Add<VoiceRecorder>();
    voice.Add<VoiceManager>();

    auto& picker = lobby.GetObject().Add<MultiplayerModeManager>();
    // Both managers share the one picker, which sits on the lobby manager's object.
    lobby.multiplayerModeManager = modes.multiplayerManager = picker;
    lobby.modeManager = modes;
    // One template serves both room lists; the lists differ only in their containers.
    lobby.roomItemPrefab = {"Room", BuildRoomRow};
    BuildFreeroamLobby(canvas, modes, lobby);
    BuildRoleplayLobby(canvas, modes, lobby);

    // A player who leaves a room is in no lobby, so the picker comes back over the lobby's page.
    garage.hub.multiplayerPanel = modes.multiplayerModeSelectionPanel = BuildModePicker(canvas, modes, picker);
    // Whatever the field names suggest, both hold the same dialog, the notice that the server
    // cannot be reached. It goes under the popups and not under the pages.
    picker.freeroamMultiplayerPanel = picker.roleplayMultiplayerPanel = BuildUnreachableDialog(*garage.popups);

    // The way in from the mode screen; it comes last, when the page it leads to already exists.
    AddModeCard(*garage.modeCards, MapArt("City"), "public", Tr("online.title"), Tr("online.tile_note"))
        .OnClick(modes, &ModeManager::ShowMultiplayerModes);
}
