/*
 * Keeps one row for each player of the current room and rebuilds them all when someone enters or
 * leaves or the master changes. A changed score only touches the row found through
 * playerNameObjects. The three banners share one timer, and leaving the room is passed on as an
 * event.
 */
#include "game/online/players/GameplayPlayerList.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/widgets/Button.h"
#include "game/common/EventHandler.h"
#include "game/online/LobbyManager.h"
#include "game/online/lobby/PlayerItem.h"
#include "game/online/players/PlayerNameInGame.h"
#include "game/online/voice/PlayerVoiceRowUI.h"

namespace {

rooms::Client& Client() {
    return rooms::Client::Get();
}

}  // namespace

void GameplayPlayerList::TogglePlayersPanel() {
    if (MainPlayerListParent) MainPlayerListParent->SetActive(!MainPlayerListParent->IsActiveSelf());
}

void GameplayPlayerList::BuildPlayerList() {
    if (!playerListParent) return;
    playerListParent->DestroyChildren();
    // The map is emptied together with the rows and before the room is looked up, so outside a
    // room RowOf finds nothing.
    playerNameObjects.clear();
    const rooms::Room* room = Client().CurrentRoom();
    if (!room) return;
    for (rooms::Player* player : room->players) {
        Object& row = scene::Instantiate(playerNamePrefab, *playerListParent);
        row.name = fmt::format("Row {}", player->actor);
        auto* item = row.Get<PlayerNameInGame>();
        if (!item) continue;
        // Whether the local player is the master is fixed into the row here, as it decides on the
        // kick button.
        item->SetPlayerInfo(*player, player->isMaster, Client().IsMaster());
        if (auto* voice = row.GetInChildren<PlayerVoiceRowUI>()) voice->Bind(player);
        playerNameObjects[player->actor] = item;
        // Comes after SetPlayerInfo, which writes the score too, so a score that gives no int ends
        // up as 0 here.
        item->UpdateScore(PlayerItem::TryGetInt(*player, PlayerNameInGame::PROP_SCORE).value_or(0));
    }
}

std::string GameplayPlayerList::GetPlayerDisplayName(const rooms::Player& player) {
    // Actor 3 without a nickname becomes "Player 3".
    return player.nickname.empty() ? fmt::format("Player {}", player.actor) : player.nickname;
}

void GameplayPlayerList::HideAllPlayerMsgs() {
    for (Object* banner : {playerEnterMsg.Get(), playerExitMsg.Get(), playerKickMsg.Get()}) SetActive(banner, false);
}

PlayerNameInGame* GameplayPlayerList::RowOf(rooms::Actor actor) const {
    const auto row = playerNameObjects.find(actor);
    return row == playerNameObjects.end() ? nullptr : row->second.Get();
}

void GameplayPlayerList::OnStart() {
    // A master who came back through the rejoin has not been through the garage's room creator.
    Client().allowKicks = true;
    BuildPlayerList();
    if (playerListButton) playerListButton->onClick.Add(*this, &GameplayPlayerList::TogglePlayersPanel);
}

void GameplayPlayerList::OnEnable() {
    if (playerListButton) playerListButton->SetVisible(*LobbyManager::isMultiplayer);
    SetActive(MainPlayerListParent, false);
}

void GameplayPlayerList::OnPlayerEntered(rooms::Player& player) {
    BuildPlayerList();
    ShowEnterMsg(player);
}

void GameplayPlayerList::OnPlayerLeft(rooms::Player& player) {
    BuildPlayerList();
    ShowExitMsg(player);
}

// The host's mark and the kick buttons can change on several rows at once, so all are built anew.
void GameplayPlayerList::OnMasterChanged(rooms::Player&) {
    BuildPlayerList();
}

void GameplayPlayerList::OnPlayerPropertiesChanged(rooms::Player& player, const rooms::Table& changes) {
    const auto score = changes.find(PlayerNameInGame::PROP_SCORE);
    if (score == changes.end()) return;
    const std::optional<int> value = PlayerItem::TryGetInt(score->second);
    PlayerNameInGame* row = RowOf(player.actor);
    // A value that gives no int is left to the row, which hears the same change itself.
    if (value && row) row->UpdateScore(*value);
}

void GameplayPlayerList::OnLeftRoom() {
    Log::Info("Left room");
    EventHandler::OnDriveRoomLeft.Raise();
}

void GameplayPlayerList::ShowBanner(const Ref<Object>& banner, const rooms::Player& player) {
    // Hides the other banners first, so only the latest one shows.
    HideAllPlayerMsgs();
    if (!banner) return;
    Object* first = banner->ChildCount() > 0 ? banner->Child(0) : nullptr;
    if (Label* label = first ? first->Get<Label>() : nullptr) label->SetText(GetPlayerDisplayName(player));
    banner->SetActive(true);
    // Without this the earlier banner's timer would cut the new one short: with banners at 0 s and
    // 1.5 s, the second would vanish at 2 s instead of 3.5 s.
    pendingHide.Stop();
    pendingHide = CallAfter(kBannerTime, [this] { HideAllPlayerMsgs(); });
}
