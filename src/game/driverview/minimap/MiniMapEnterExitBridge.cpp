/*
 * Recentres the minimap on the car at the start and whenever the enter-car event arrives, and on
 * the character when told that the driver got out; cars not owned locally are ignored.
 */
#include "game/driverview/minimap/MiniMapEnterExitBridge.h"

#include "engine/scene/Scene.h"
#include "game/common/EventHandler.h"
#include "game/driverview/minimap/MiniMapController.h"
#include "game/driverview/minimap/MiniMapTrackable.h"
#include "game/online/Ownership.h"

namespace {

void CentreMapOn(Object& object) {
    // Inactive maps are found too, so a hidden one is already centred when it appears.
    if (auto* map = scene::Find<MiniMapController>(Search::IncludeInactive)) map->SetPlayer(&object);
}

}  // namespace

void MiniMapEnterExitBridge::ApplyInCarState() {
    if (!IsOwnedLocally(*this)) return;
    CentreMapOn(GetObject());
    // The car is now the map's centre, where its own icon would cover the player's marker.
    if (carTrackable) carTrackable->SetVisible(false);
}

void MiniMapEnterExitBridge::ApplyOutOfCarState(Object* character) {
    if (!character || !IsOwnedLocally(*this)) return;
    CentreMapOn(*character);
    if (!carTrackable) return;
    if (carIcon) carTrackable->SetIcon(carIcon);
    carTrackable->SetVisible(true);
}

void MiniMapEnterExitBridge::OnCreate() {
    if (!carTrackable) carTrackable = Get<MiniMapTrackable>();
}

void MiniMapEnterExitBridge::OnEnable() {
    EventHandler::OnEnterCarPressed.Add(*this, &MiniMapEnterExitBridge::ApplyInCarState);
}

void MiniMapEnterExitBridge::OnDisable() {
    EventHandler::OnEnterCarPressed.Remove(*this);
}
