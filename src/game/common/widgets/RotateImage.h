#pragma once

#include "engine/scene/Component.h"

class Picture;

/// Turns a picture clockwise for as long as it is enabled.
class RotateImage : public Component {
public:
    Ref<Picture> targetImage;
    float rotationDuration = 1.f;  ///< s a turn

private:
    void OnEnable() override;
    void OnDisable() override;
};
