#include "content/scenes/DriverView.h"

#include "content/scenes/CameraRigs.h"
#include "content/screens/drive/TouchControls.h"
#include "engine/audio/AudioListener.h"
#include "engine/scene/Scene.h"
#include "game/driverview/cameras/CameraHandler.h"
#include "game/driverview/controls/MobileInput.h"
#include "game/shell/session/GameManager.h"
#include "game/shell/session/UIManager.h"

void BuildDriverView(GameManager& session, UIManager& menu) {
    Object& holder = scene::NewObject("Driver View");
    CameraHandler& cameras = BuildCameraRigs(holder, session.spawnPoint->WorldPose());
    session.freeCamera = cameras.freeCamera;
    menu.cam1AudioListener = cameras.mainCamera->Get<AudioListener>();
    menu.cam2AudioListener = cameras.freeCamera->Get<AudioListener>();

    session.mobileInput = holder.Add<MobileInput>();
    session.mobileInput->mobileUIPrefab = TouchControls();
}
