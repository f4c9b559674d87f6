#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"

class Camera;
class DecalPainter;
class Texture;

/// Hands the decal painter its picture, angle and scale, and switches between the garage's camera and the decal
/// camera as the decal panel does.
class DecalsHandler : public Component {
public:
    std::vector<std::shared_ptr<Texture>> allDecals;
    Ref<DecalPainter> paintDecalScript;
    Ref<Camera> mainCam;
    Ref<Camera> decalCam;
    int DecalPrice = 2000;  ///< not used

    /// Both give the painter picture `index`; one outside the list changes nothing.
    void TryToSelectDecal(int index);
    void SelectTheDecal(int Index);
    void ONRotationValuesChanged(float value);  ///< degrees
    void OnScaleValueChanged(float value);
    /// The painter then paints through the camera that shows.
    void ActiveDecalCam();
    void ActiveMainCam();
};
