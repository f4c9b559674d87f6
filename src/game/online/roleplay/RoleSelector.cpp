/*
 * Keeps the local player's role as a room property and lets him pick one while it has a place. A
 * pick passes CanSelectRole, is written to the property and to the DataHandler store, and then
 * runs the continuation given to ShowRoleSelectPanel. Counts and marks are read back from the
 * players' properties rather than kept here, so a role change by another member redraws the
 * buttons too.
 */
#include "game/online/roleplay/RoleSelector.h"

#include "engine/scene/Scene.h"
#include "engine/ui/widgets/Button.h"
#include "game/online/LobbyManager.h"
#include "game/online/MultiplayerManager.h"
#include "game/online/PlayerRole.h"
#include "game/online/roleplay/RolePlayRoomCreator.h"
#include "game/playerdata/DataHandler.h"

namespace {

rooms::Client& Client() {
    return rooms::Client::Get();
}

// A player who has not picked yet carries no such property and counts as None.
PlayerRole RoleOfPlayer(const rooms::Player& player) {
    const int* role = player.Property<int>(MultiplayerManager::PROP_ROLE);
    return role ? RoleFromNumber(*role) : PlayerRole::None;
}

}  // namespace

void RoleSelector::ShowRoleSelectPanel(std::function<void()> onContinue) {
    _onContinue = std::move(onContinue);
    GetObject().SetActive(true);
    RefreshButtons();
}

bool RoleSelector::TrySelectRole(PlayerRole role) {
    if (!CanSelectRole(role)) {
        Log::Warning("[RoleSelector] Role {} is full.", NameOf(role));
        return false;
    }
    Client().SetPlayerProperties({{MultiplayerManager::PROP_ROLE, static_cast<int>(role)}});
    if (const auto store = DataHandler::Instance()) store->playerRole = role;
    RefreshButtons();
    // Last, so that whatever was waiting finds the role already in the store.
    if (_onContinue) _onContinue();
    return true;
}

bool RoleSelector::CanSelectRole(PlayerRole role) const {
    // A held role can be picked again even when full: with two police, one of them the local
    // player, the count of 2 is not below 2, yet the answer is true. None falls through and is
    // refused.
    if (role == GetLocalRole() && role != PlayerRole::None) return true;
    const bool isRole = role == PlayerRole::Police || role == PlayerRole::Drifter;
    return isRole && CountRole(role) < kRoleCapacity;
}

void RoleSelector::RefreshButtons() {
    const PlayerRole held = GetLocalRole();
    const auto refresh = [held](Button* button, PlayerRole role) {
        // The same rule as in CanSelectRole; change both together, or a button will offer a role
        // that the pick refuses.
        if (button) button->interactable = CountRole(role) < kRoleCapacity || held == role;
    };
    refresh(policeButton, PlayerRole::Police);
    refresh(drifterButton, PlayerRole::Drifter);
    if (continueButton) continueButton->GetObject().SetActive(held != PlayerRole::None);
    SetActive(policeChosenMark, held == PlayerRole::Police);
    SetActive(drifterChosenMark, held == PlayerRole::Drifter);
}

void RoleSelector::Continue() {
    GetObject().SetActive(false);
    if (_onContinue) _onContinue();
}

void RoleSelector::Back() {
    // Forgotten before the room is left, so that the waiting join cannot go on in between.
    ForgetContinuation();
    GetObject().SetActive(false);
    if (auto* lobby = scene::Find<LobbyManager>()) lobby->LeaveRoom();
}

void RoleSelector::SelectPoliceRole() {
    TrySelectRole(PlayerRole::Police);
    if (rolePlayRoomCreator) rolePlayRoomCreator->RoleSelected();
}

void RoleSelector::SelectDrifterRole() {
    TrySelectRole(PlayerRole::Drifter);
    if (rolePlayRoomCreator) rolePlayRoomCreator->RoleSelected();
}

int RoleSelector::CountRole(PlayerRole role) {
    const rooms::Room* room = Client().CurrentRoom();
    if (!room) return 0;
    return static_cast<int>(std::ranges::count_if(
        room->players, [role](const rooms::Player* player) { return player && RoleOfPlayer(*player) == role; }));
}

PlayerRole RoleSelector::GetLocalRole() {
    return RoleOfPlayer(Client().LocalPlayer());
}

// PlayerArrestManager checks both sides of an arrest with this, so a player who is no longer in
// the room reads as None and the arrest is dropped.
PlayerRole RoleSelector::RoleOf(int actor) {
    const rooms::Room* room = Client().CurrentRoom();
    if (!room) return PlayerRole::None;
    const auto member = std::ranges::find_if(
        room->players, [actor](const rooms::Player* player) { return player && player->actor == actor; });
    return member != room->players.end() ? RoleOfPlayer(**member) : PlayerRole::None;
}

void RoleSelector::OnEnable() {
    if (policeButton) policeButton->onClick.Add(*this, [this] { TrySelectRole(PlayerRole::Police); });
    if (drifterButton) drifterButton->onClick.Add(*this, [this] { TrySelectRole(PlayerRole::Drifter); });
    RefreshButtons();
}

void RoleSelector::OnDisable() {
    if (policeButton) policeButton->onClick.Clear();
    if (drifterButton) drifterButton->onClick.Clear();
}

void RoleSelector::OnPlayerPropertiesChanged(rooms::Player&, const rooms::Table& changes) {
    if (changes.contains(MultiplayerManager::PROP_ROLE)) RefreshButtons();
}
