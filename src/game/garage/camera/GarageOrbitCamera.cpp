#include "game/garage/camera/GarageOrbitCamera.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/scene/Time.h"
#include "engine/ui/UiSystem.h"

namespace {

constexpr float kSteepest = 89.f;  ///< degrees
constexpr float kPixelsPerNotch = 40.f;

}  // namespace

void GarageOrbitCamera::SnapToAngles(float yawDeg, float pitchDeg) {
    yaw = yawS = math::Repeat(yawDeg, 360.f);
    pitch = pitchS = math::Clamp(pitchDeg, minYAngle, maxYAngle);
}

void GarageOrbitCamera::OnCreate() {
    if (!target) target = GetObject().Parent();
}

void GarageOrbitCamera::OnStart() {
    if (!target) {
        Log::Warning("GarageOrbitCamera: No target set!");
        return SetEnabled(false);
    }
    ValidateSettings();
    const Vec3 angles = GetObject().Angles();
    SnapToAngles(angles.y, math::DeltaAngle(0.f, angles.x));
    distT = distS = distance;
}

void GarageOrbitCamera::OnLateUpdate() {
    if (!target) return;
    if (Time::Scale() != 0.f && !InputLocked) ReadInput();

    const float dt = Time::Delta();
    yawS = math::SmoothDampAngle(yawS, yaw, yawV, rotateSmoothTime, dt);
    pitchS = math::SmoothDampAngle(pitchS, pitch, pitchV, rotateSmoothTime, dt);
    distT = math::Clamp(distT, minDistance, maxDistance);
    distS = math::SmoothDamp(distS, distT, distV, zoomSmoothTime, dt);

    const Quat rotation = math::Euler(pitchS, yawS, 0.f);
    GetObject().SetPose({target->Position() + targetOffset + rotation * math::kBack * distS, rotation});
}

void GarageOrbitCamera::ValidateSettings() {
    minDistance = std::max(minDistance, 0.01f);
    maxDistance = std::max(maxDistance, minDistance);
    distance = math::Clamp(distance, minDistance, maxDistance);
    swipeSensitivity = std::max(swipeSensitivity, 0.f);
    verticalSensitivity = std::max(verticalSensitivity, 0.f);
    minYAngle = math::Clamp(minYAngle, -kSteepest, kSteepest);
    maxYAngle = math::Clamp(maxYAngle, minYAngle, kSteepest);
    rotateSmoothTime = std::max(rotateSmoothTime, 0.01f);
    zoomSmoothTime = std::max(zoomSmoothTime, 0.01f);
    pinchUnitsPerPixel = std::max(pinchUnitsPerPixel, 0.0001f);
}

void GarageOrbitCamera::ReadInput() {
    if (input::Wheel() != 0.f && !IsBlocked(input::MousePosition()))
        distT -= input::Wheel() * kPixelsPerNotch * pinchUnitsPerPixel;

    const auto touches = input::Touches();
    if (touches.empty() || IsBlocked(touches[0].position)) return;
    const Touch& first = touches[0];
    if (touches.size() == 1) {
        const float moved = std::max(std::abs(first.delta.x), std::abs(first.delta.y));
        if (first.phase != Touch::Phase::Moved || moved <= dragDeadzonePixels) return;
        yaw = math::Repeat(yaw + first.delta.x * swipeSensitivity, 360.f);
        pitch = math::Clamp(pitch - first.delta.y * verticalSensitivity, minYAngle, maxYAngle);
    } else if (const Touch& second = touches[1]; !IsBlocked(second.position)) {
        const float spread = math::Distance(first.position, second.position) -
                             math::Distance(first.position - first.delta, second.position - second.delta);
        if (std::abs(spread) > pinchDeadzonePixels) distT -= spread * pinchUnitsPerPixel;
    }
}

bool GarageOrbitCamera::IsBlocked(Vec2 pixel) const {
    const Object* hit = blockInputOverUI ? ui::HitTest(pixel) : nullptr;
    return hit && uiBlockMask.Has(hit->layer);
}
