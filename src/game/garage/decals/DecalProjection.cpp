/*
 * Turns a finger's drag into movement, size or turn of the preview sticker, and moves the decal
 * camera between poses. Each frame OnUpdate follows the first touch, and PlaceAt casts the ray
 * that puts the preview on the paint. A touch that lands on the car also locks the orbit camera,
 * and OnUpdate lifts that lock once no finger is left on the screen.
 */
#include "game/garage/decals/DecalProjection.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/DecalProjector.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiSystem.h"
#include "game/garage/camera/GarageOrbitCamera.h"

namespace {

constexpr float kRayLength = 1000.f;
constexpr float kSurfaceGap = 0.01f;

}  // namespace

void DecalProjection::OnUpdate() {
    const std::span<const Touch> touches = input::Touches();
    // Runs before the checks below, so the camera is freed even if painting was switched off
    // during the drag.
    if (touches.empty()) Unlock();
    if (!paintingEnabled || touches.empty() || !decalProjector || !camera) {
        isTouching = false;
        return;
    }
    const Touch& touch = touches.front();
    // A touch on the panels is theirs.
    if (ui::IsFingerOverUi(touch.id)) return;
    if (touch.phase == Touch::Phase::Began) {
        lastTouchPos = touch.position;
        touchId = touch.id;
        isTouching = true;
        // A new touch puts the preview under the finger and faces it into the surface in every
        // mode; currentMode matters only for the drag that follows.
        if (PlaceAt(touch.position, kHighestPlaced, true) && orbitCamera) orbitCamera->InputLocked = true;
        return;
    }
    // A drag that began on a panel was not recorded here, and a second finger that moves up to
    // first in the list has another id, so neither makes the preview jump.
    if (!isTouching || touch.id != touchId) return;
    if (touch.phase == Touch::Phase::Ended) {
        isTouching = false;
        return;
    }
    if (touch.phase != Touch::Phase::Moved) return;
    const float dx = touch.position.x - lastTouchPos.x;
    Object& preview = decalProjector->GetObject();
    switch (currentMode) {
        case ControlMode::Rotate:
            preview.SetRotation(preview.Rotation() * math::Euler(0.f, 0.f, -dx * rotateSpeed));
            break;
        case ControlMode::Scale: {
            const Vec3 size = decalProjector->size;
            // Only horizontal drag counts, and the depth stays: 30 pixels right at 0.01 take 0.5
            // to 0.8, while 60 left would give -0.1 and stop at 0.1.
            decalProjector->SetSize(
                {std::max(size.x + dx * scaleSpeed, kMinSize), std::max(size.y + dx * scaleSpeed, kMinSize), size.z});
            break;
        }
        case ControlMode::Move: PlaceAt(touch.position, kHighestMoved, false); break;
        case ControlMode::None: break;
    }
    lastTouchPos = touch.position;
}

void DecalProjection::OnDisable() {
    isTouching = false;
    Unlock();
}

void DecalProjection::PlaceAtMiddle() {
    if (!camera || !decalProjector) return;
    const Vec2 middle = camera->PixelSize() / 2.f;
    // If the ray misses the car, the preview keeps its position and only turns to face the way the
    // camera looks.
    if (!PlaceAt(middle, kHighestPlaced, true))
        decalProjector->GetObject().SetRotation(math::LookRotation(camera->GetObject().Forward()));
}

void DecalProjection::Unlock() {
    if (orbitCamera && input::Touches().empty()) orbitCamera->InputLocked = false;
}

bool DecalProjection::PlaceAt(Vec2 pixel, float highest, bool turn) {
    const Ray ray = camera->ScreenToRay(pixel);
    const std::optional<RayHit> hit = physics::Raycast(ray.origin, ray.direction, kRayLength, {paintLayer});
    if (!hit) return false;
    Object& preview = decalProjector->GetObject();
    Vec3 place = hit->point + hit->normal * kSurfaceGap;
    place.y = std::clamp(place.y, kLowest, highest);
    preview.SetPosition(place);
    if (turn) preview.SetRotation(math::LookRotation(-hit->normal));
    return true;
}

void DecalCameraMovement::MoveToPosition(int index) {
    if (index < 0 || index >= std::ssize(decalCameraPositions))
        return Log::Error("Index out of range for decal camera positions.");
    current = index;
    const Pose& pose = decalCameraPositions[index];
    // A transition still running would otherwise go on pulling the camera against the new one.
    tween::Kill(GetObject());
    tween::Move(GetObject(), pose.position, transitionSpeed).With(tweenType);
    tween::Rotate(GetObject(), pose.rotation, transitionSpeed).With(tweenType);
}
