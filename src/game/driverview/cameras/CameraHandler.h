#pragma once

#include "engine/scene/Component.h"
#include "game/driverview/replay/ReplayCameraType.h"

class WorldSpaceUIText;

/// Switches between a driving scene's two camera rigs. A stage is a mode of the drift camera on the main rig or, after
/// the last of them, the free orbit camera.
class CameraHandler : public Component {
public:
    /// Each is found when not set.
    Ref<Object> mainCamera;
    Ref<Object> freeCamera;
    Ref<WorldSpaceUIText> worldSpaceUIText;

    /// What the camera button last chose on this device. A drive starts in the first stage all the same.
    static int CameraStage();
    static void SetCameraStage(int stage);
    static bool MainCameraSelected();
    static void SetMainCameraSelected(bool selected);

    /// The camera button: goes to the stage after the remembered one.
    void SwitchControls();

private:
    void OnCreate() override;
    void OnEnable() override;
    void ApplyStage(int stage, bool savePref);
    void PointLabelAt(const Object* rig, std::string_view rigName) const;
    void EnableDriftCamera(bool on) const;
    void OnReplayCameraChanged(ReplayCameraType view);
    void OnReplayExit();
};
