/*
 * Keeps one normalized zoom, from 0 at `minFov` to 1 at `maxFov`, which the hold buttons and the
 * slider both change. SetZoom is where each change ends: it clamps the value, then updates the
 * camera and the handle.
 */
#include "game/driverview/drone/DroneZoomController.h"

#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"

void DroneZoomController::SetCamera(Camera* cam) {
    droneCamera = cam;
    // Starts from the camera's own view, so taking it over causes no jump within the limits: 45
    // degrees between 20 and 70 gives 0.5.
    SetZoom(cam ? math::InverseLerp(minFov, maxFov, cam->fieldOfView) : _normalizedZoom);
}

void DroneZoomController::ShiftNormalized(float fovDelta) {
    if (maxFov != minFov) SetZoom(_normalizedZoom + fovDelta / (maxFov - minFov));
}

void DroneZoomController::OnPointerDown(const PointerEvent& event) {
    zoomAtPress = _normalizedZoom;
    _pointerStartY = sliderTrack->ScreenToLocal(event.position).y;
}

void DroneZoomController::OnDrag(const PointerEvent& event) {
    const float travel = sliderTrack->ScreenToLocal(event.position).y - _pointerStartY;
    // Travel counts from the press, so the handle does not leap to the pointer. Dragging up 50 on
    // a track of 200 takes 0.5 to 0.25.
    SetZoom(TrackHeight() > 0.f ? zoomAtPress - travel / TrackHeight() : 0.f);
}

void DroneZoomController::OnUpdate() {
    if (_zoomInHeld) ShiftNormalized(-buttonZoomSpeed * Time::Delta());
    if (_zoomOutHeld) ShiftNormalized(buttonZoomSpeed * Time::Delta());
}

void DroneZoomController::SetZoom(float normalized) {
    _normalizedZoom = math::Clamp01(normalized);
    if (droneCamera) droneCamera->fieldOfView = math::Lerp(minFov, maxFov, _normalizedZoom);
    if (handle && sliderTrack) handle->anchoredPosition.y = TrackHeight() * (0.5f - _normalizedZoom);
}

float DroneZoomController::TrackHeight() const {
    // A new HUD has not been laid out yet.
    return sliderTrack->height.value_or(sliderTrack->Size().y);
}
