#pragma once

#include <vector>

#include "engine/scene/Component.h"

class Camera;
class DecalCameraMovement;
class Label;

/// The sticker editor's frame: its own camera while it is open, the category tabs and the camera poses.
class DecalsPanel : public Component {
public:
    /// The pose shown first: the car's side.
    static constexpr int kFirstPose = 2;

    Ref<Camera> mainCam;
    Ref<Camera> decalCam;
    Ref<DecalCameraMovement> cameraMovement;
    std::vector<Ref<Object>> categoryPanels;
    std::vector<Ref<Object>> categoryMarks;  ///< the frame round each category's tab

    void ShowCategory(int index);
    void MoveCamera(int pose);

private:
    void OnEnable() override;
    void OnDisable() override;
};
