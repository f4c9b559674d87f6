#pragma once

#include <vector>

#include "engine/math/Pose.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layer.h"
#include "engine/tween/Ease.h"

class Camera;
class DecalProjector;
class GarageOrbitCamera;

/// Places the preview sticker with one finger, by the chosen mode: move it over the car, size it or turn it.
class DecalProjection : public Component {
public:
    enum class ControlMode { None, Move, Scale, Rotate };

    /// Heights the preview keeps to when a touch begins and while it moves.
    static constexpr float kLowest = -2.163345f;
    static constexpr float kHighestPlaced = 1.f;
    static constexpr float kHighestMoved = 10.f;
    static constexpr float kMinSize = 0.1f;

    Ref<Camera> camera;
    LayerMask paintLayer;
    Ref<DecalProjector> decalProjector;  ///< the preview
    Ref<GarageOrbitCamera> orbitCamera;  ///< kept still while a finger places the sticker
    float scaleSpeed = 0.01f;            ///< size per pixel of horizontal drag
    float rotateSpeed = 0.2f;            ///< degrees per pixel of horizontal drag
    bool paintingEnabled = false;
    ControlMode currentMode = ControlMode::None;

    void SetMoveMode() { currentMode = ControlMode::Move; }
    void SetScaleMode() { currentMode = ControlMode::Scale; }
    void SetRotateMode() { currentMode = ControlMode::Rotate; }
    void EnablePainting(bool status) { paintingEnabled = status; }
    /// Puts the preview on the car where the middle of the picture meets it, facing into it.
    void PlaceAtMiddle();

private:
    void OnUpdate() override;
    void OnDisable() override;

    /// Puts the preview on the surface under a pixel; `turn` also faces it into the surface.
    bool PlaceAt(Vec2 pixel, float highest, bool turn);
    void Unlock();

    bool isTouching = false;
    int touchId = 0;
    Vec2 lastTouchPos;
};

/// Moves the decal camera between its poses.
class DecalCameraMovement : public Component {
public:
    std::vector<Pose> decalCameraPositions;
    float transitionSpeed = 2.f;  ///< s for a move
    Ease tweenType = Ease::InBack;

    void MoveToPosition(int index);
    int CurrentPose() const { return current; }

private:
    void OnEnable() override { MoveToPosition(0); }

    int current = -1;
};
