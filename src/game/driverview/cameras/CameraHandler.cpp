/*
 * Keeps one of two camera rigs active and the other inactive. The button, a replay view and the
 * scene's start all go through ApplyStage, which wraps the stage, switches the rigs, sets the
 * drift camera's mode and hands the shown camera to the world label. Of these only the button
 * saves the stage; replay views leave it as it was, so that leaving the replay can go back to it.
 */
#include "game/driverview/cameras/CameraHandler.h"

#include <algorithm>

#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/common/EventHandler.h"
#include "game/common/widgets/WorldSpaceUIText.h"
#include "game/driverview/cameras/DriftCameraController.h"
#include "game/driverview/cameras/OrbitFreeCamera.h"

namespace {

constexpr const char* kStageKey = "CameraStage";
constexpr const char* kMainSelectedKey = "MainCameraSelected";
// The stages 0 to 5 are the six drift modes, and 6 is the free camera.
constexpr int kFreeStage = DriftCameraController::CameraModeCount;
constexpr int kStageCount = kFreeStage + 1;

// Without a valid saved stage, as on the first run, the saved rig decides: the first drift mode or
// the free camera.
int InitialStage() {
    const int stage = CameraHandler::CameraStage();
    if (stage >= 0 && stage < kStageCount) return stage;
    return CameraHandler::MainCameraSelected() ? 0 : kFreeStage;
}

template <class Controller>
void FindRig(Ref<Object>& rig, std::string_view rigName) {
    const auto* controller = rig ? nullptr : scene::Find<Controller>(Search::IncludeInactive);
    if (!controller) return;
    rig = controller->GetObject();
    Log::Info("[CameraHandler] Auto-assigned {} from {}.", rigName, controller->TypeName());
}

}  // namespace

int CameraHandler::CameraStage() {
    return Preferences::GetInt(kStageKey, -1);
}

void CameraHandler::SetCameraStage(int stage) {
    Preferences::SetInt(kStageKey, stage);
    Preferences::Save();
}

bool CameraHandler::MainCameraSelected() {
    return Preferences::GetInt(kMainSelectedKey, 1) == 1;
}

void CameraHandler::SetMainCameraSelected(bool selected) {
    Preferences::SetInt(kMainSelectedKey, selected ? 1 : 0);
    Preferences::Save();
}

void CameraHandler::SwitchControls() {
    worldSpaceUIText = scene::Find<WorldSpaceUIText>();
    // From stage 6 it goes to (6 + 1) % 7 = 0. The count starts from the saved stage, not the one
    // shown: after a start in stage 0 with 2 saved, the first press gives 3.
    ApplyStage((InitialStage() + 1) % kStageCount, true);
}

void CameraHandler::OnCreate() {
    FindRig<DriftCameraController>(mainCamera, "mainCamera");
    FindRig<OrbitFreeCamera>(freeCamera, "freeCamera");
    if (!worldSpaceUIText) worldSpaceUIText = scene::Find<WorldSpaceUIText>();
    EventHandler::OnReplayCameraChanged.Add(*this, &CameraHandler::OnReplayCameraChanged);
    EventHandler::OnReplayExit.Add(*this, &CameraHandler::OnReplayExit);
}

void CameraHandler::OnEnable() {
    ApplyStage(0, false);
}

void CameraHandler::ApplyStage(int stage, bool savePref) {
    if (stage >= kFreeStage) Log::Info("[CameraHandler] ApplyStage free-cam stage={}", stage);
    stage = std::max(stage, 0) % kStageCount;
    const bool selected = stage < kFreeStage;

    if (!mainCamera) Log::Warning("[CameraHandler] mainCamera is not assigned and no DriftCameraController was found.");
    if (!freeCamera) Log::Warning("[CameraHandler] freeCamera is not assigned and no OrbitFreeCamera was found.");
    SetActive(mainCamera, selected);
    SetActive(freeCamera, !selected);

    const auto mode = static_cast<DriftCameraController::CameraMode>(selected ? stage : 0);
    // SetCameraMode saves its own preference, whatever `savePref` says. On the free stage the
    // drift camera keeps its mode.
    if (auto* drift = DriftCameraController::Instance(); drift && selected) drift->SetCameraMode(mode);
    if (savePref) {
        SetCameraStage(stage);
        SetMainCameraSelected(selected);
    }
    PointLabelAt(selected ? mainCamera : freeCamera, selected ? "mainCamera" : "freeCamera");
    Log::Info("[CameraHandler] Stage {}/{} → {}", stage, kFreeStage,
              selected ? DriftCameraController::NameOf(mode) : "Free");
}

void CameraHandler::PointLabelAt(const Object* rig, std::string_view rigName) const {
    if (!worldSpaceUIText) return Log::Warning("[CameraHandler] WorldSpaceUIText not found. Skipping assignment.");
    if (!rig) return Log::Warning("[CameraHandler] {} is null.", rigName);
    auto* camera = rig->GetInChildren<Camera>(Search::IncludeInactive);
    if (!camera) return Log::Warning("[CameraHandler] Could not find a Camera component to assign.");

    worldSpaceUIText->SetCamera(camera);
    auto* canvas = worldSpaceUIText->GetInParent<Canvas>();
    // The label falls back on its canvas's camera when it has none, so both get the same.
    if (canvas && canvas->IsWorldSpace()) canvas->worldCamera = camera;
}

void CameraHandler::EnableDriftCamera(bool on) const {
    if (!mainCamera) return;
    if (auto* drift = mainCamera->GetInChildren<DriftCameraController>(Search::IncludeInactive)) drift->SetEnabled(on);
}

void CameraHandler::OnReplayCameraChanged(ReplayCameraType view) {
    ApplyStage(view == ReplayCameraType::Orbit ? kFreeStage : 0, false);
    // In the other views the replay cameras move the main rig.
    EnableDriftCamera(view == ReplayCameraType::Chase || view == ReplayCameraType::Orbit);
    // DriftCameraController raises this itself only while it runs; switched off after the
    // dashboard mode, it would leave the last `true` standing.
    EventHandler::OnDashboardCamera.Raise(false);
}

void CameraHandler::OnReplayExit() {
    ApplyStage(InitialStage(), false);
    EnableDriftCamera(true);
}
