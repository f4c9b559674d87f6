#include "game/garage/decals/DecalsPanel.h"

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "game/garage/decals/DecalProjection.h"

void DecalsPanel::OnEnable() {
    if (decalCam) decalCam->SetEnabled(true);
    if (mainCam) mainCam->SetEnabled(false);
    ShowCategory(0);
    MoveCamera(kFirstPose);
}

void DecalsPanel::OnDisable() {
    // Whichever way the player leaves, the main camera comes back.
    if (decalCam) decalCam->SetEnabled(false);
    if (mainCam) mainCam->SetEnabled(true);
}

void DecalsPanel::ShowCategory(int index) {
    for (int i = 0; i < std::ssize(categoryPanels); ++i) {
        if (categoryPanels[i]) categoryPanels[i]->SetActive(i == index);
        if (i < std::ssize(categoryMarks) && categoryMarks[i]) categoryMarks[i]->SetActive(i == index);
    }
}

void DecalsPanel::MoveCamera(int pose) {
    if (cameraMovement) cameraMovement->MoveToPosition(pose);
}
