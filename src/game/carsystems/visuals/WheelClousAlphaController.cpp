/*
 * Fades a cloud's alpha in and out with a tween, and separately lets callers bar the object from
 * being shown. Each update spins it and places it beside the tyre, whose local position is copied,
 * so both need the same parent.
 */
#include "game/carsystems/visuals/WheelClousAlphaController.h"

#include "engine/math/Rotation.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Time.h"

void WheelClousAlphaController::OnCreate() {
    _renderer = Get<MeshRenderer>();
}

void WheelClousAlphaController::TransitionCloud(bool status) {
    // A repeated request must not restart the fade. The status begins as true, so the first
    // request to take effect is one for false.
    if (!tyrePosition || status == _internalStatus) return;
    _internalStatus = status;
    // The old fade must end first, or two would write the alpha at once.
    fade.Kill();
    if (status && _canEnable) GetObject().SetActive(true);
    const float from = status ? 0.f : kOnAlpha;
    fade = tween::Value(*this, from, status ? kOnAlpha : 0.f, kFadeTime, [this](float value) {
               WriteAlpha(value);
           }).OnComplete([this] {
        // The object stays active until the fade-out is over, so the fade can be seen.
        if (!_internalStatus && _canEnable) GetObject().SetActive(false);
    });
}

void WheelClousAlphaController::EnableObject() {
    GetObject().SetActive(true);
    _canEnable = true;
}

void WheelClousAlphaController::DisableObject() {
    GetObject().SetActive(false);
    // From here until EnableObject, transitions still record their status but no longer activate
    // the object.
    _canEnable = false;
}

void WheelClousAlphaController::WriteAlpha(float value) {
    alpha = value;
    if (!_renderer) _renderer = Get<MeshRenderer>();
    if (!_renderer || _renderer->materials.empty() || !_renderer->materials[0]) return;
    // Only the alpha is replaced; the rest of the colour is read from the first material, and the
    // result goes to the renderer's slot values.
    _renderer->SlotValues(0).Set("_Color", _renderer->materials[0]->color.WithAlpha(value));
}

void WheelClousAlphaController::OnUpdate() {
    if (!tyrePosition) return;
    Object& object = GetObject();
    object.SetLocalRotation(object.LocalRotation() * math::AngleAxis(rotationSpeed * Time::Delta(), math::kRight));
    object.SetLocalPosition(tyrePosition->LocalPosition() + Vec3(xOffset, 0.f, 0.f));
}
