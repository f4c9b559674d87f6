/*
 * Passes a shake to the drift camera if that one is enabled, otherwise to the free camera, and
 * drops it when neither is enabled.
 */
#include "game/driverview/cameras/GlobalCameraShake.h"

#include "game/driverview/cameras/DriftCameraController.h"
#include "game/driverview/cameras/OrbitFreeCamera.h"

void GlobalCameraShake::Shake(float magnitude, float duration) {
    if (auto* drift = DriftCameraController::Instance(); drift && drift->IsEnabled()) {
        drift->Shake(magnitude, duration);
    } else if (auto* orbit = OrbitFreeCamera::Instance(); orbit && orbit->IsEnabled()) {
        orbit->Shake(magnitude, duration);
    }
}
