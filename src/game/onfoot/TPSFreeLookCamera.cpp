/*
 * Keeps a yaw and a limited pitch, changed by drags or by LookTowards, and places the camera from
 * them late in each frame.
 */
#include "game/onfoot/TPSFreeLookCamera.h"

#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"

void TPSFreeLookCamera::OnLookInput(Vec2 lookDelta) {
    if (!canRotate) return;
    currentX += lookDelta.x * rotationSpeed;
    currentY = math::Clamp(currentY - lookDelta.y * rotationSpeed, minYAngle, maxYAngle);
}

// A pitch of 350 becomes -10 before the clamp; clamped as it came, it would end at maxYAngle.
void TPSFreeLookCamera::LookTowards(Vec3 angles) {
    currentX = angles.y;
    // Pitch comes as 0 to 360.
    currentY = math::Clamp(math::DeltaAngle(0.f, angles.x), minYAngle, maxYAngle);
}

void TPSFreeLookCamera::OnStart() {
    LookTowards(GetObject().Angles());
}

void TPSFreeLookCamera::OnLateUpdate() {
    if (!target) return;
    const Quat rotation = math::Euler(currentY, currentX, 0.f);
    const Vec3 focus = target->Position() + math::kUp * height;
    // The whole offset turns about the target's position, not about the focus.
    GetObject().SetPosition(target->Position() + rotation * Vec3(0.f, height, -distance));
    GetObject().LookAt(focus);
}
