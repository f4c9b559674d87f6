/*
 * Shows the waiting panel from creation until the manager announces the start of the match, and
 * meanwhile polls the room for its players. The list is rebuilt from scratch at each refresh, so
 * joins, departures and a change of master need no events of their own.
 */
#include "game/modes/tires/match/PreMatchPanel.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Label.h"
#include "game/modes/tires/match/GameNetworkManager.h"
#include "net/rooms/Client.h"

namespace {

// One line per player, such as "Master Ann" above "Client Bob"; empty outside a room.
std::string RoomPlayers() {
    const rooms::Room* room = rooms::Client::Get().CurrentRoom();
    if (!room) return {};
    std::string lines;
    for (const rooms::Player* player : room->players) {
        if (!lines.empty()) lines += '\n';
        lines += (player->isMaster ? "Master " : "Client ") + player->nickname;
    }
    return lines;
}

}  // namespace

void PreMatchPanel::Hide() {
    SetActive(panelRoot, false);
}

void PreMatchPanel::OnCreate() {
    SetActive(panelRoot, true);
    if (title) title->SetText("Getting Ready…");
}

void PreMatchPanel::OnEnable() {
    manager = GameNetworkManager::Instance();
    if (!manager) return;
    manager->OnMatchStarted.Add(*this, &PreMatchPanel::Hide);
    subscribed = true;
}

void PreMatchPanel::OnDisable() {
    if (manager && subscribed) manager->OnMatchStarted.Remove(*this);
    subscribed = false;
}

void PreMatchPanel::OnUpdate() {
    // Unscaled time keeps the list fresh while game time is paused. The first refresh comes only
    // after a full interval.
    _acc += Time::UnscaledDelta();
    if (_acc < refreshSeconds) return;
    _acc = 0.f;
    if (!playersList) return;
    const std::string players = RoomPlayers();
    // Offline there is nobody to list, and an empty line would only widen the panel.
    playersList->GetObject().SetActive(!players.empty());
    playersList->SetText(players);
}
