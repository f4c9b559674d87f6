/*
 * Filters entering colliders by tag, remembers that one got through, and logs a missing game
 * manager reference.
 */
#include "game/shell/session/TriggerWin.h"

#include "engine/physics/Colliders.h"

void TriggerWin::OnTriggerEnter(Collider& other) {
    if (requirePlayerTag && !other.HasTag(playerTag)) return;
    if (std::exchange(_fired, true) && fireOnlyOnce) return;
    if (!gameManager) Log::Error("[TriggerWin] GameManager reference missing and Instance is null.");
}
