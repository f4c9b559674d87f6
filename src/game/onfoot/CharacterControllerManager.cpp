/*
 * Creates the walking character for a car, wires it to camera, touch controls and the car's door
 * component, and switches the scene between driving and walking. CarEnterExitController drives it
 * through SetTPSMode and MoveCharacter. The on-foot controls depend on two separate flags, the
 * mode and the menu's wish, which are combined in one place.
 */
#include "game/onfoot/CharacterControllerManager.h"

#include "engine/physics/CharacterController.h"
#include "engine/scene/Scene.h"
#include "game/onfoot/CarEnterExitController.h"
#include "game/onfoot/OnFootControls.h"
#include "game/onfoot/OnFootInput.h"
#include "game/onfoot/TPSFreeLookCamera.h"
#include "game/onfoot/ThirdPersonController.h"

namespace {

Ref<CharacterControllerManager> instance;

bool IsPoliceCar(int vehicleIndex) {
    return vehicleIndex == 18 || vehicleIndex == 19;
}

}  // namespace

CharacterControllerManager* CharacterControllerManager::Instance() {
    return instance;
}

void CharacterControllerManager::InitializeCharacter(int vehicleIndex, Object& car) {
    // One character exists at a time. The old one goes even when no template is found for the new
    // car.
    if (currentCharacter) currentCharacter->Destroy();
    const Template& recipe = IsPoliceCar(vehicleIndex) ? TPSPoliceCharacter : TPSNormalCharacter;
    if (!recipe) return Log::Warning("[CharacterControllerManager] No character template for car {}.", vehicleIndex);
    const Pose pose = spawnPoint ? spawnPoint->WorldPose() : Pose{};
    currentCharacter = scene::Instantiate(recipe, pose);

    // Wired anew for each character, as the links to the previous one end with it.
    auto* camera = TPSCamera ? TPSCamera->Get<TPSFreeLookCamera>() : nullptr;
    if (camera) camera->target = currentCharacter;
    if (auto* mover = currentCharacter->Get<ThirdPersonController>()) mover->camera = TPSCamera;
    if (auto* controls = TPSMobileCanvas ? TPSMobileCanvas->Get<OnFootControls>() : nullptr)
        controls->Connect(currentCharacter->Get<OnFootInput>(), camera);

    if (auto* door = car.Get<CarEnterExitController>()) {
        door->tpsCharacter = currentCharacter;
        door->tpsCamera = TPSCamera;
    }
    // The same state in which EnterCar leaves the character: a hidden child of the car.
    currentCharacter->SetParent(&car);
    currentCharacter->SetActive(false);
}

void CharacterControllerManager::SetTPSMode(bool state, bool setCarCamera) {
    onFoot = state;
    SetActive(TPSCamera, state);
    SetActive(currentCharacter, state);
    ApplyControlsVisibility();
    // Character, on-foot camera and controls have changed by now; only the driving rigs are left
    // alone.
    if (!setCarCamera) return;

    if (state) {
        // The rig in use is remembered, so that getting back in shows that one alone.
        const bool freeInUse = carCameraRoot2 && carCameraRoot2->IsActiveSelf();
        // The free rig if it is active or the only one there is, otherwise the chase rig.
        carCameraInUse = freeInUse || !carCameraRoot ? carCameraRoot2 : carCameraRoot;
        // The player goes on looking the way they looked from the car.
        auto* look = TPSCamera ? TPSCamera->Get<TPSFreeLookCamera>() : nullptr;
        if (look && carCameraInUse) {
            // Copied while the rig is still in use, before both are switched off below.
            TPSCamera->SetPose(carCameraInUse->WorldPose());
            look->LookTowards(carCameraInUse->Angles());
        }
        SetActive(carCameraRoot, false);
        SetActive(carCameraRoot2, false);
    } else {
        // Before a first exit no rig has been remembered, so the chase rig is the fallback.
        SetActive(carCameraInUse ? carCameraInUse.Get() : carCameraRoot.Get(), true);
    }
    OneTimeCall = true;
}

void CharacterControllerManager::MoveCharacter(Vec3 position, Quat rotation) {
    if (!currentCharacter) return;
    if (auto* controller = currentCharacter->Get<CharacterController>())
        controller->Teleport({position, rotation});
    else
        currentCharacter->SetPose({position, rotation});
}

void CharacterControllerManager::SetControlsVisible(bool visible) {
    // Kept even while driving: controls hidden in the car stay hidden after getting out, until
    // this is called with true.
    controlsVisible = visible;
    ApplyControlsVisibility();
}

void CharacterControllerManager::OnCreate() {
    if (instance && instance.Get() != this) return GetObject().Destroy();
    instance = this;
}

void CharacterControllerManager::OnDestroy() {
    // A duplicate being destroyed must not clear the entry of the one in use.
    if (instance.Get() == this) instance = nullptr;
}

void CharacterControllerManager::ApplyControlsVisibility() {
    SetActive(TPSMobileCanvas, onFoot && controlsVisible);
}
