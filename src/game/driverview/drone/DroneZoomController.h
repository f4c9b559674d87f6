#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Pointer.h"

class Camera;
class RectTransform;

/// Zooms the drone's camera with two buttons and a vertical slider, whose top is the closest view.
class DroneZoomController : public Component, public PointerHandler, public DragHandler {
public:
    Ref<Camera> droneCamera;
    float minFov = 20.f;  ///< degrees
    float maxFov = 70.f;
    float buttonZoomSpeed = 30.f;  ///< degrees a second
    Ref<RectTransform> sliderTrack;
    Ref<RectTransform> handle;  ///< anchored to the track's middle

    void SetCamera(Camera* cam);
    void SetZoomInHeld(bool held) { _zoomInHeld = held; }
    void SetZoomOutHeld(bool held) { _zoomOutHeld = held; }
    void ShiftNormalized(float fovDelta);

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    void OnStart() override { SetCamera(droneCamera); }
    void OnUpdate() override;
    void SetZoom(float normalized);
    float TrackHeight() const;

    float _normalizedZoom = 1.f;  ///< 0 is the closest
    bool _zoomInHeld = false;
    bool _zoomOutHeld = false;
    float zoomAtPress = 0.f;
    float _pointerStartY = 0.f;
};
