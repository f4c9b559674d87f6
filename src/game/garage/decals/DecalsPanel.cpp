/*
 * Runs the sticker editor's frame. Enabling it swaps the main camera and its orbit control for the
 * decal camera, turns painting on and shows the first tab; disabling it swaps the cameras back.
 * One index drives pages, marks and tab pictures together, while the drawer keeps its own open
 * flag, which enabling does not reset.
 */
#include "game/garage/decals/DecalsPanel.h"

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/text/Language.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "game/garage/camera/GarageOrbitCamera.h"
#include "game/garage/decals/DecalProjection.h"

void DecalsPanel::OnEnable() {
    SetActive(settingButton, false);
    ActiveDecalCam();
    if (decalProjection) decalProjection->EnablePainting(true);
    SwitchTab(0);
}

void DecalsPanel::OnDisable() {
    // Whichever way the player leaves, the main camera comes back.
    SetActive(settingButton, true);
    ActiveMainCam();
}

void DecalsPanel::ActiveDecalCam() {
    if (decalCam) decalCam->SetEnabled(true);
    if (orbitCamera) orbitCamera->SetEnabled(false);
    if (mainCam) mainCam->SetEnabled(false);
    MoveCamera(kFirstPose);
}

void DecalsPanel::ActiveMainCam() {
    if (orbitCamera) orbitCamera->SetEnabled(true);
    if (mainCam) mainCam->SetEnabled(true);
    if (decalCam) decalCam->SetEnabled(false);
}

void DecalsPanel::SwitchTab(int index) {
    // Each list is walked by its own length, so lists of different sizes are fine; an index
    // outside them all leaves every page hidden.
    for (int i = 0; i < std::ssize(decalsPanel); ++i) SetActive(decalsPanel[i], i == index);
    for (int i = 0; i < std::ssize(categoryMarks); ++i) SetActive(categoryMarks[i], i == index);
    for (int i = 0; i < std::ssize(allTabs); ++i) {
        if (allTabs[i]) allTabs[i]->color = i == index ? kChosenTab : Color::White();
    }
}

void DecalsPanel::OpenPanel() {
    // The handle points the way the drawer would go next, which is mirrored in Arabic.
    const bool pointsLeft = _opened == language::IsRightToLeft();
    // `_opened` still holds the state before this press: open in a left-to-right language gives
    // true == false, so ">", the way back once shut.
    for (const Ref<Label>& text : texts) {
        if (text) text->SetText(pointsLeft ? "<" : ">");
    }
    if (panel) {
        RectTransform& drawer = RectTransform::Of(*panel);
        const float from = drawer.anchoredPosition.x;
        const float to = _opened ? shutX : openX;
        // A press during a slide drops the running tween and starts from where the drawer is, so
        // it turns round without a jump.
        tween::Kill(drawer);
        tween::Value(drawer, from, to, kSlideTime, [&drawer](float x) {
            drawer.anchoredPosition.x = x;
        }).With(Ease::OutExpo);
    }
    _opened = !_opened;
}

void DecalsPanel::MoveCamera(int pose) {
    if (cameraMovement) cameraMovement->MoveToPosition(pose);
}
