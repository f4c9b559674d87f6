/*
 * Turns touches into placing a preview on the car. Each update either follows one finger or reads
 * two as move, twist and pinch, casting a ray from the screen to find the surface. The last hit,
 * the locked normal and the player's turn are shared state: a cast stores the hit, locking copies
 * its normal, and orienting combines that normal with the turn. Lifting all fingers releases the
 * locks and gives the orbit camera its input back.
 */
#include "game/garage/decals/placing/SurfaceGestures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/ui/UiSystem.h"
#include "game/garage/camera/GarageOrbitCamera.h"

namespace {

constexpr float kDegrees = 180.f / std::numbers::pi_v<float>;

/// px between two fingers below which their angle means nothing.
constexpr float kLeastTwistSpread = 8.f;

// Degrees in the range -180 to 180, so two results cannot simply be subtracted.
float AngleBetween(Vec2 from, Vec2 to) {
    return std::atan2(to.y - from.y, to.x - from.x) * kDegrees;
}

}  // namespace

Camera* SurfaceGestures::Eye() const {
    return cam ? cam.Get() : Camera::Main();
}

void SurfaceGestures::OnEnable() {
    // A mouse alone turns the preview with its right button.
    input::WantTwist(true);
}

void SurfaceGestures::OnDisable() {
    input::WantTwist(false);
    // Disabling in mid-gesture must also hand the camera back, since no later update would do it.
    Unlock();
}

void SurfaceGestures::Unlock() {
    // The last hit and the player's turn are kept, so `ResetUserRotation` still works after the
    // fingers have lifted.
    twoFingerActive = false;
    ignoreSingleUntilAllReleased = false;
    normalLocked = false;
    if (orbitCamera) orbitCamera->InputLocked = false;
}

void SurfaceGestures::OnUpdate() {
    if (!paintingEnabled) return;
    const std::span<const Touch> touches = input::Touches();
    if (touches.empty()) return Unlock();
    // One finger on the interface suspends the whole gesture, but the locks stay until all fingers
    // lift.
    if (std::ranges::any_of(touches, [](const Touch& touch) { return ui::IsFingerOverUi(touch.id); })) return;

    if (touches.size() == 1) {
        twoFingerActive = false;
        // After a two-finger gesture the finger left down is ignored; otherwise the preview would
        // drift from the midpoint towards it.
        if (ignoreSingleUntilAllReleased) return;
        const Touch& touch = touches.front();
        if (touch.phase == Touch::Phase::Began) {
            // The camera is held only when the finger lands on the car, so a drag that starts
            // beside it can still orbit.
            if (CastRay(touch.position)) {
                if (orbitCamera) orbitCamera->InputLocked = true;
                LockHitNormal();
                OrientBy(lockedNormal);
            }
        } else if (touch.phase == Touch::Phase::Moved || touch.phase == Touch::Phase::Stationary) {
            MoveTowards(touch.position);
        }
        return;
    }

    // Further fingers are ignored.
    const Touch& first = touches[0];
    const Touch& second = touches[1];
    const float angle = AngleBetween(first.position, second.position);
    const float distance = math::Length(second.position - first.position);
    // Fingers on one spot, as the mouse's stand-in pair starts, have no angle yet: they turn nothing.
    const bool beginning = first.phase == Touch::Phase::Began || second.phase == Touch::Phase::Began ||
                           distance < kLeastTwistSpread || lastPinchDist < kLeastTwistSpread;
    if (twoFingerActive && !beginning) {
        Pinch(lastPinchDist, distance);
        // The angle jumps at 180 degrees: going from 179 to -179 is a turn of 2, while plain
        // subtraction would give -358.
        userZRotation += rotateSensitivity * math::DeltaAngle(lastTwistAngle, angle);
        MoveTowards((first.position + second.position) / 2.f);
        if (!normalLocked && hasHit) LockHitNormal();
        // Needed even when the midpoint misses the car, so that the twist still shows.
        if (normalLocked) OrientBy(lockedNormal);
    } else {
        // The first frame of a pair only records its angle and distance below; pinch and twist
        // need a previous frame to compare with.
        twoFingerActive = true;
        ignoreSingleUntilAllReleased = true;
        if (!normalLocked && hasHit) LockHitNormal();
        // Two fingers that land together on the car, as the mouse's pair does, hold the camera still as one does.
        if (orbitCamera && Hits((first.position + second.position) / 2.f)) orbitCamera->InputLocked = true;
    }
    lastTwistAngle = angle;
    lastPinchDist = distance;
}

// Unlike `CastRay`, leaves the stored hit untouched, so testing for the camera lock does not
// affect placing.
bool SurfaceGestures::Hits(Vec2 screenPoint) const {
    const Camera* eye = Eye();
    if (!eye) return false;
    const Ray ray = eye->ScreenToRay(screenPoint);
    return physics::Raycast(ray.origin, ray.direction, moveRayDistance, {.layers = paintLayer, .triggers = false})
        .has_value();
}

bool SurfaceGestures::CastRay(Vec2 screenPoint) {
    const Camera* eye = Eye();
    if (!eye || !previewDecal) return hasHit = false;
    const Ray ray = eye->ScreenToRay(screenPoint);
    const std::optional<RayHit> found =
        physics::Raycast(ray.origin, ray.direction, moveRayDistance, {.layers = paintLayer, .triggers = false});
    hasHit = found.has_value();
    // A miss keeps the old hit data, so `hasHit` has to be checked before the hit is used.
    if (found) hit = *found;
    return hasHit;
}

void SurfaceGestures::MoveTowards(Vec2 screenPoint) {
    if (!CastRay(screenPoint)) return;
    // Lifted off the surface along its normal; the height limits come afterwards and therefore
    // win.
    Vec3 target = hit.point + hit.normal * (surfaceOffset + GARAGE_VISUAL_LIFT);
    if (clampY) target.y = std::clamp(target.y, minY, maxY);
    // Exponential easing covers the same share of the way in the same time at different frame
    // rates: with `moveSmooth` 10, a frame of 0.02 s closes about 18% of the gap, and two of 0.01
    // s do the same.
    const float t = std::clamp(1.f - std::exp(-moveSmooth * Time::Delta()), 0.f, 1.f);
    Object& preview = *previewDecal;
    preview.SetPosition(preview.Position() + (target - preview.Position()) * t);
    if (followSurfaceWhileMoving) {
        LockHitNormal();
        OrientBy(lockedNormal);
    }
}

void SurfaceGestures::LockHitNormal() {
    lockedNormal = hit.normal;
    normalLocked = true;
}

void SurfaceGestures::OrientBy(Vec3 normal) {
    if (!previewDecal) return;
    // Faces into the surface, then the player's own turn about that axis.
    previewDecal->SetRotation(math::LookRotation(-normal) * math::Euler(0.f, 0.f, userZRotation));
}

void SurfaceGestures::ResetUserRotation() {
    userZRotation = 0.f;
    // Without a hit there is no surface to face, so just the stored turn is cleared and the
    // preview keeps its rotation.
    if (!hasHit) return;
    if (!normalLocked) LockHitNormal();
    OrientBy(lockedNormal);
}
