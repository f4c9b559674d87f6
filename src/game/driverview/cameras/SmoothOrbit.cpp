/*
 * Keeps the wanted angles and distance apart from the smoothed ones: input changes the wanted
 * values, and each late update eases the smoothed ones towards them and places the camera from
 * those. The start corrects the settings before it takes its first angles from the object, because
 * they are clamped to the corrected limits. Without a target at the start, the component warns and
 * disables itself.
 */
#include "game/driverview/cameras/SmoothOrbit.h"

#include <algorithm>

#include "engine/math/Rotation.h"
#include "engine/scene/Time.h"
#include "game/driverview/cameras/OrbitGestures.h"

namespace {

constexpr float kSteepest = 89.f;  ///< degrees

}  // namespace

void SmoothOrbit::SnapToAngles(float yawDeg, float pitchDeg) {
    yaw = yawS = math::Repeat(yawDeg, 360.f);
    pitch = pitchS = math::Clamp(pitchDeg, minYAngle, maxYAngle);
}

void SmoothOrbit::OnStart() {
    if (!target) {
        Log::Warning("{}: No target set!", TypeName());
        return SetEnabled(false);
    }
    ValidateSettings();
    const Vec3 angles = GetObject().Angles();
    // DeltaAngle makes the pitch signed first: 350 becomes -10 and clamps to the lower limit,
    // where a plain 350 would clamp to the upper one.
    SnapToAngles(angles.y, math::DeltaAngle(0.f, angles.x));
    // Both start at the set distance, so the camera does not zoom out from zero at first.
    distT = distS = distance;
}

void SmoothOrbit::OnLateUpdate() {
    if (!target) return;
    if (Time::Scale() != 0.f && TakesInput()) ReadInput();

    const float dt = Time::Delta();
    yawS = math::SmoothDampAngle(yawS, yaw, yawV, rotateSmoothTime, dt);
    pitchS = math::SmoothDampAngle(pitchS, pitch, pitchV, rotateSmoothTime, dt);
    // The gestures leave this unlimited. Clamping the wanted value itself keeps a long pinch from
    // building up an excess that the player would have to undo first.
    distT = math::Clamp(distT, minDistance, maxDistance);
    distS = math::SmoothDamp(distS, distT, distV, zoomSmoothTime, dt);

    const Quat rotation = math::Euler(pitchS, yawS, 0.f);
    const Vec3 position = target->Position() + targetOffset + rotation * math::kBack * distS;
    // The nudge shifts only the position, so the smoothed values carry none of it into the next
    // frame.
    GetObject().SetPose({position + Nudge(dt), rotation});
}

void SmoothOrbit::ValidateSettings() {
    minDistance = std::max(minDistance, 0.01f);
    // The minimum must be settled first, as it bounds the maximum: a minimum of 8 with a maximum
    // of 6.5 makes both 8.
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

void SmoothOrbit::ReadInput() {
    const OrbitGestures gestures{.swipeSensitivity = swipeSensitivity,
                                 .verticalSensitivity = verticalSensitivity,
                                 .minPitch = minYAngle,
                                 .maxPitch = maxYAngle,
                                 .pinchUnitsPerPixel = pinchUnitsPerPixel,
                                 .dragDeadzonePixels = dragDeadzonePixels,
                                 .pinchDeadzonePixels = pinchDeadzonePixels,
                                 .blockInputOverUI = blockInputOverUI,
                                 .uiBlockMask = uiBlockMask};
    gestures.Read(yaw, pitch, distT);
}
