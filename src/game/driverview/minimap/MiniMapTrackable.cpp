/*
 * Joins the list shared by all minimaps while enabled; leaving it destroys the icons, so enabling
 * again starts with new ones.
 */
#include "game/driverview/minimap/MiniMapTrackable.h"

#include "game/driverview/minimap/MiniMapController.h"

void MiniMapTrackable::SetColor(Color color, bool useDefault) {
    appearance.Color = color;
    appearance.UseDefaultColor = useDefault;
}

void MiniMapTrackable::OnEnable() {
    MiniMapController::Register(*this);
}

void MiniMapTrackable::OnDisable() {
    MiniMapController::Unregister(*this);
}
