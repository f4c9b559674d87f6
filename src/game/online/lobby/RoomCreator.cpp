/*
 * Lets the player set up and create a room, and leads a member from the join either to the waiting
 * room or straight to the map. The arrows change indexes that UpdateUI turns into labels and into
 * the stored map name, which OnClickCreateRoom then puts into the room's properties. The service
 * answers through the callbacks: OnJoinedRoom pauses the message queue and picks the path by the
 * quick-join flag, the chosen mode and whether the room was created here. The member list is
 * rebuilt whenever somebody comes or goes or the master changes.
 */
#include "game/online/lobby/RoomCreator.h"

#include "engine/core/Format.h"
#include "engine/ui/Label.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "game/common/EventHandler.h"
#include "game/common/language/LocalizationManager.h"
#include "game/common/maps/UpdateMapName.h"
#include "game/common/popups/AlertManager.h"
#include "game/online/LobbyManager.h"
#include "game/online/ModeManager.h"
#include "game/online/MultiplayerManager.h"
#include "game/online/MultiplayerModes.h"
#include "game/online/MultiplayerSession.h"
#include "game/online/lobby/PlayerItem.h"
#include "game/online/roleplay/RoleSelector.h"
#include "game/playerdata/DataHandler.h"

namespace {

/// The map that is always played with the largest capacity.
constexpr int kFullRoomMapIndex = 3;

rooms::Client& Client() {
    return rooms::Client::Get();
}

bool IsRoleplayChosen() {
    const auto store = DataHandler::Instance();
    return store && store->currentMultiplayerMode == MultiplayerModes::Roleplay;
}

// Adding the count before the remainder keeps a step back from going negative: with 4 entries,
// index 0 and direction -1 give (0 - 1 + 4) % 4 = 3. An empty list leaves the index alone.
void Cycle(int& index, int direction, const auto& entries) {
    const int count = static_cast<int>(entries.size());
    if (count > 0) index = (index + direction + count) % count;
}

}  // namespace

void RoomCreator::OnRoomTypeArrow(int direction) {
    Cycle(currentRoomTypeIndex, direction, roomTypes);
    UpdateUI();
}

void RoomCreator::OnPlayerCountArrow(int direction) {
    Cycle(currentPlayerCountIndex, direction, playerCounts);
    UpdateUI();
}

void RoomCreator::OnMapSelectArrow(int direction) {
    Cycle(currentMapCountIndex, direction, maps);
    const bool isCapacityFixed = currentMapCountIndex == kFullRoomMapIndex;
    // The last entry of playerCounts is taken as the largest, so the list has to be in ascending
    // order. The arrows are locked so that the count cannot be changed while this map is chosen.
    if (isCapacityFixed) currentPlayerCountIndex = static_cast<int>(playerCounts.size()) - 1;
    for (const auto& arrow : countChangeButtons) arrow->interactable = !isCapacityFixed;
    UpdateUI();
}

void RoomCreator::OnClickCreateRoom() {
    if (!Client().IsConnected()) return Log::Warning("[RoomCreator] Not connected to the room service.");
    const std::string name = roomNameInput->GetText();
    // Without an input field the code stays empty, so a private room is then refused below just as
    // if nothing had been typed.
    const std::string code = IsPrivate() && passwordInput ? passwordInput->GetText() : "";
    const bool lacksCode = IsPrivate() && code.empty();
    SetActive(roomNameAlertIcon, name.empty());
    // One alert shows at a time: a missing name hides the one for the code until the name is
    // there.
    SetActive(roomPasswordAlertIcon, !name.empty() && lacksCode);
    if (name.empty() || lacksCode) return;

    const int capacity = playerCounts.at(currentPlayerCountIndex);
    const std::string codeKey(rooms::kCodeProperty);
    const rooms::RoomOptions options{
        .capacity = static_cast<uint8_t>(capacity),
        .properties = {{MultiplayerManager::PROP_MAP_NAME, DataHandler::Instance()->sceneName}, {codeKey, code}},
        .listedProperties = {codeKey}};
    // The flags below change only once the request has been accepted. `roomCreated` lets
    // OnJoinedRoom tell the creator's own join from a join to somebody else's room.
    if (!Client().CreateRoom(name, options)) return;
    roomCreated = true;
    // A flag left over from a quick join would send the creator straight to the map, past the
    // waiting room.
    LobbyManager::isQuickJoin = false;
    Log::Info("Creating room: {} | Private: {} | Max: {}", name, Format::Bool(IsPrivate()), capacity);
    LobbyManager::ShowWaitPopup("Creating Room...");
}

// The prompt belongs to the creator, as the row that opened it goes with the next change of the room list.
void RoomCreator::AskForCode(const std::string& roomName) {
    if (!EnterPasswordPanel) return;
    promptedRoom = roomName;
    passwordInputForClint->SetText("");
    EnterPasswordPanel->SetActive(true);
    // The button is reused for each prompt, so the old handler must go or one click would try to
    // join several times.
    confirmJoinButton->onClick.Clear();
    confirmJoinButton->onClick.Add(*this, &RoomCreator::VerifyPassword);
}

void RoomCreator::UpdateUI() {
    // One index serves both lists, so the Arabic names must stand in the same order as the English
    // ones and be as many.
    roomTypeText->SetText(
        (LocalizationManager::PrefersEnglish() ? roomTypes : roomTypesArabic).at(currentRoomTypeIndex));
    playerCountText->SetText(std::to_string(playerCounts.at(currentPlayerCountIndex)));
    updateMapName->UpdateName(maps.at(currentMapCountIndex));
    // This does more than refresh the display: the stored name is what OnClickCreateRoom gives to
    // the new room.
    DataHandler::Instance()->sceneName = maps.at(currentMapCountIndex);
    if (passwordInput) SetActive(passwordLabel, IsPrivate());
}

void RoomCreator::AfterJoinedRoomFunction() {
    if (modeManager) {
        modeManager->HideFreeroamCreateRoomPanel();
        modeManager->HideRoleplayCreateRoomPanel();
    }
    SetActive(quickJoinPanel, false);
    SetActive(PlayerRoomPanel, true);
    SetActive(startButton, Client().IsMaster());
    UpdatePlayerList();
    LobbyManager::HideWaitPopup();
    roomCreated = false;
    // The queue resumes last, so the messages held since the join find the panel open and the list
    // filled.
    Client().ResumeQueue();
}

void RoomCreator::StartGame() {
    if (Client().IsMaster()) LobbyManager::LoadWithLoading(std::string(MultiplayerSession::kDefaultScene));
}

void RoomCreator::OnStart() {
    Client().allowKicks = true;
    UpdateUI();
}

// Another mode's map list may have changed the chosen map since this panel was last open.
void RoomCreator::OnEnable() {
    EventHandler::OnLanguageChange.Add(*this, &RoomCreator::UpdateUI);
    UpdateUI();
}

void RoomCreator::OnDisable() {
    EventHandler::OnLanguageChange.Remove(*this);
}

void RoomCreator::OnCreatedRoom() {
    Log::Info("Room created: {}", Client().CurrentRoom()->name);
}

void RoomCreator::OnCreateRoomFailed(const rooms::Failure& failure) {
    // The icon changes only when the failed request came from this panel, and shows only for a
    // name already taken. The exchange also clears the flag, so a later join is not mistaken for
    // the creator's.
    if (std::exchange(roomCreated, false)) SetActive(roomNameAlertIcon, failure.reason == rooms::Refusal::NameTaken);
    LobbyManager::HideWaitPopup();
    Log::Error("Room creation failed: {}", failure.Message());
}

void RoomCreator::OnJoinRoomFailed(const rooms::Failure& failure) {
    // After a wrong code the prompt stays open for another try; other failures close it.
    if (failure.reason == rooms::Refusal::WrongCode) return Log::Info("Incorrect password for room: {}", promptedRoom);
    SetActive(EnterPasswordPanel, false);
    // The player's other device sits in the room; nothing else would tell why the join went nowhere.
    if (failure.reason == rooms::Refusal::SeatTaken) {
        if (auto* alerts = AlertManager::Instance()) alerts->Alert(Caption::FromKey("online.seat_taken"));
    }
}

// In a roleplay room that somebody else made, the player first picks a role; the room's messages wait for that.
void RoomCreator::OnJoinedRoom() {
    // The pause comes before any panel is touched. The waiting-room path ends it in
    // AfterJoinedRoomFunction, the quick-join path at the end of this method; a new path must
    // resume the queue as well, or the room's messages stay held.
    Client().PauseQueue();
    SetActive(EnterPasswordPanel, false);
    const bool picksRole = IsRoleplayChosen() && selectRolePanel;
    if (!LobbyManager::isQuickJoin) {
        // The creator goes to the waiting room without the role panel, as does anyone outside the
        // roleplay mode.
        if (!picksRole || roomCreated) return AfterJoinedRoomFunction();
        // The role may be picked much later, so the callback checks that this object still exists.
        return selectRolePanel->ShowRoleSelectPanel([self = Ref(*this)] {
            if (self) self->AfterJoinedRoomFunction();
        });
    }
    if (picksRole) {
        LobbyManager::HideWaitPopup();
        selectRolePanel->ShowRoleSelectPanel([] { LobbyManager::LoadRoomMap(); });
    } else {
        LobbyManager::LoadRoomMap();
    }
    Client().ResumeQueue();
}

void RoomCreator::OnLeftRoom() {
    // The pending role choice belonged to the room just left; its continuation would open the
    // waiting room with no room behind it.
    if (selectRolePanel) selectRolePanel->ForgetContinuation();
    LobbyManager::HideWaitPopup();
    SetActive(PlayerRoomPanel, false);
    SetActive(quickJoinPanel, true);
}

void RoomCreator::OnPlayerEntered(rooms::Player& player) {
    // The rows are rebuilt before the event goes out, so its listeners find the list up to date.
    UpdatePlayerList();
    onPlayerEnter.Raise(player);
}

void RoomCreator::OnPlayerLeft(rooms::Player& player) {
    UpdatePlayerList();
    onPlayerExit.Raise(player);
}

void RoomCreator::OnMasterChanged(rooms::Player&) {
    SetActive(startButton, Client().IsMaster());
    UpdatePlayerList();
}

void RoomCreator::VerifyPassword() const {
    // The room is the one AskForCode noted when it opened the prompt. The code is not compared
    // here: it goes out with the join, and a wrong one comes back through OnJoinRoomFailed.
    if (auto* lobby = scene::Find<LobbyManager>()) lobby->JoinRoom(promptedRoom, passwordInputForClint->GetText());
}

void RoomCreator::UpdatePlayerList() {
    // The old rows go even when there is no room, which leaves the list empty.
    playerListParent->DestroyChildren();
    if (!Client().InRoom()) return;
    for (rooms::Player* player : Client().CurrentRoom()->players) {
        Object& row = scene::Instantiate(playerItemPrefab, *playerListParent);
        row.Get<PlayerItem>()->SetPlayerInfo(*player, player->isMaster, Client().IsMaster());
    }
}
