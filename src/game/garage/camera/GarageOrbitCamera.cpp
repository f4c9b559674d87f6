/*
 * Orbits the parent object when no target has been set.
 */
#include "game/garage/camera/GarageOrbitCamera.h"

void GarageOrbitCamera::OnCreate() {
    if (!target) target = GetObject().Parent();
}
