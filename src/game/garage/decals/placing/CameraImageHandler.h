#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

class Picture;

/// Shows a picture of the car from the decal camera's pose; the left side shows the right side's picture mirrored.
class CameraImageHandler : public Component {
public:
    /// The pose whose picture is the other side's, mirrored.
    static constexpr int kMirroredPose = 1;

    Ref<Picture> cameraImageSprite;
    std::vector<Sprite> allCameraImageSprites;
    Ref<Object> cameraPositionPanel;
    bool foreUpdateImage = false;

    void SwitchCameraImage(int index);

private:
    void OnEnable() override;

    /// Positive or negative horizontal scale, then the picture's own size.
    void Show(bool mirrored);
};
