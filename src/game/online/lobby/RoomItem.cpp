/*
 * Fills one row of the room list from a listing and sends a click on it either to the code prompt
 * or straight into a join.
 */
#include "game/online/lobby/RoomItem.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/widgets/Button.h"
#include "game/common/language/ArabicDetector.h"
#include "game/online/LobbyManager.h"
#include "game/online/lobby/RoomCreator.h"

void RoomItem::SetRoomInfo(const rooms::Listing& info) {
    const auto* codeMarker = rooms::Find<std::string>(info.properties, rooms::kCodeProperty);
    roomName = info.name;
    isPrivate = codeMarker && !codeMarker->empty();

    roomNameText->OnEnterText(roomName);
    playerCountText->SetText(fmt::format("{} / {}", info.playerCount, info.capacity));
    roomTypeText->SetText(isPrivate ? "Private" : "Public");
    joinButton->interactable = info.playerCount < info.capacity;
    // A row may be filled more than once. Without the clearing, each filling would add another
    // handler and one click would join several times.
    joinButton->onClick.Clear();
    joinButton->onClick.Add(*this, &RoomItem::OnJoinClicked);
}

void RoomItem::OnJoinClicked() const {
    if (isPrivate) {
        if (auto* creator = scene::Find<RoomCreator>()) creator->AskForCode(roomName);
    } else if (auto* lobby = scene::Find<LobbyManager>()) {
        LobbyManager::ShowWaitPopup("Joining Room...");
        lobby->JoinRoom(roomName);
    }
}
