/*
 * Looks players up by scanning the room's list, with null for an absent actor or when nobody is
 * marked master.
 */
#include "net/rooms/Room.h"

#include <algorithm>

namespace rooms {

Player* Room::FindPlayer(Actor actor) const {
    const auto found = std::ranges::find(players, actor, &Player::actor);
    return found == players.end() ? nullptr : *found;
}

Player* Room::Master() const {
    const auto found = std::ranges::find_if(players, &Player::isMaster);
    return found == players.end() ? nullptr : *found;
}

}  // namespace rooms
