#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

class Camera;
class DecalCameraMovement;
class DecalProjection;
class GarageOrbitCamera;
class Label;
class Picture;

/// The sticker editor's frame: its own camera while it is open, the category tabs, the camera poses and the drawer
/// that slides the editor's column out of the way.
class DecalsPanel : public Component {
public:
    /// The pose shown first: the car's side.
    static constexpr int kFirstPose = 2;
    static constexpr float kSlideTime = 0.5f;  ///< s
    static constexpr Color kChosenTab{0.5f, 0.5f, 0.5f, 1.f};

    std::vector<Ref<Object>> decalsPanel;  ///< a page for each category
    std::vector<Ref<Picture>> allTabs;
    std::vector<Ref<Object>> categoryMarks;  ///< the frame round each category's tab
    std::vector<Ref<Label>> texts;           ///< on the drawer's handle
    Ref<Object> panel;                       ///< the drawer
    float openX = 0.f;                       ///< the drawer's shift while open, and while shut
    float shutX = -400.f;
    Ref<Camera> mainCam;
    Ref<GarageOrbitCamera> orbitCamera;  ///< the main camera's
    Ref<Camera> decalCam;
    Ref<DecalCameraMovement> cameraMovement;
    Ref<DecalProjection> decalProjection;
    Ref<Object> settingButton;

    void SwitchTab(int index);
    /// Slides the drawer shut when it is open, and open when it is shut.
    void OpenPanel();
    bool IsOpen() const { return _opened; }
    void ActiveDecalCam();
    void ActiveMainCam();
    void MoveCamera(int pose);

private:
    void OnEnable() override;
    void OnDisable() override;

    bool _opened = true;
};
