/*
 * Starts a respawn countdown on the `RoadRespawn` found from a collider that comes in, and cancels
 * it when the collider leaves; solid contacts go through the trigger handlers, so both kinds of
 * zone behave alike.
 */
#include "game/carsystems/respawn/NonPlayableZone.h"

#include "engine/physics/Collision.h"
#include "game/carsystems/respawn/RoadRespawn.h"

void NonPlayableZone::OnTriggerEnter(Collider& other) {
    if (auto* respawn = other.GetInParent<RoadRespawn>()) respawn->StartRespawnCountdown(respawnDelay);
}

void NonPlayableZone::OnTriggerExit(Collider& other) {
    if (auto* respawn = other.GetInParent<RoadRespawn>()) respawn->CancelRespawnCountdown();
}

void NonPlayableZone::OnCollisionEnter(const Collision& collision) {
    OnTriggerEnter(collision.collider);
}

void NonPlayableZone::OnCollisionExit(const Collision& collision) {
    OnTriggerExit(collision.collider);
}
