#pragma once

#include "engine/scene/Component.h"

class Camera;

/// A label in the world that follows an object, turns to the camera and stays readable at a distance.
/// It turns its forward axis to the camera, so a world canvas needs `flipFacing`.
class WorldSpaceUIText : public Component {
public:
    Ref<Camera> cam;  ///< by default the canvas's camera, or the main one

    bool faceCamera = true;
    bool keepUpright = true;
    bool flipFacing = false;
    float rotationLerp = 18.f;  ///< 1/s

    Ref<Object> followTarget;
    Vec3 worldOffset{0.f, 1.5f, 0.f};  ///< m
    float positionLerp = 18.f;         ///< 1/s

    bool distanceScale = true;
    float referenceDistance = 20.f;  ///< m at which it has its own scale
    float minScaleMultiplier = 0.4f;
    float maxScaleMultiplier = 4.f;
    float scaleLerp = 18.f;  ///< 1/s

    void SetCamera(Camera* camera);

    /// After the cameras have moved.
    int Priority() const override { return 500; }

private:
    void OnCreate() override;
    void OnLateUpdate() override;

    void ResolveCamera();
    void Face(Vec3 cameraPosition);

    std::optional<Vec3> baseLocalScale;
};
