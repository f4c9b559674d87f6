/*
 * Passes the player's choices to the decal painter: a picture by index, an angle and a scale.
 * Switching cameras also switches the painter's camera, so that both stay in step. A missing
 * painter or camera is skipped.
 */
#include "game/garage/decals/painting/DecalsHandler.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/paint/DecalPainter.h"

void DecalsHandler::TryToSelectDecal(int index) {
    SelectTheDecal(index);
}

void DecalsHandler::SelectTheDecal(int Index) {
    // A bad index returns before the painter is touched, so it keeps its current picture.
    if (Index < 0 || Index >= std::ssize(allDecals)) {
        return Log::Warning("[DecalsHandler] No decal picture at index {} of {}.", Index, allDecals.size());
    }
    if (paintDecalScript) paintDecalScript->SetupNewDecal(allDecals[Index]);
}

void DecalsHandler::ONRotationValuesChanged(float value) {
    Log::Warning("RotationChanged");
    if (paintDecalScript) paintDecalScript->angle = value;
}

void DecalsHandler::OnScaleValueChanged(float value) {
    if (paintDecalScript) paintDecalScript->scale = Vec3(value);
}

void DecalsHandler::ActiveDecalCam() {
    if (decalCam) decalCam->SetEnabled(true);
    if (mainCam) mainCam->SetEnabled(false);
    // The painter must follow the visible camera, or screen positions would be read from another
    // view.
    if (paintDecalScript) paintDecalScript->camera = decalCam;
}

void DecalsHandler::ActiveMainCam() {
    if (mainCam) mainCam->SetEnabled(true);
    if (decalCam) decalCam->SetEnabled(false);
    if (paintDecalScript) paintDecalScript->camera = mainCam;
}
