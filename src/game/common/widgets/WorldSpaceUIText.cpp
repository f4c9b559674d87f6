/*
 * Each frame, moves a label towards its target, turns it to the camera and scales it with
 * distance, in this order, since the turn and the scale use the new position. All three approach
 * their goals exponentially, at rates of their own.
 */
#include "game/common/widgets/WorldSpaceUIText.h"

#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"

namespace {

constexpr float kShortestDirection = 0.01f;  // m

// Rate 18 covers 26% of the way in a 1/60 s frame and 45% in a 1/30 s one, which equals two of the
// short steps, so the pace doesn't depend on the frame rate.
float FollowFraction(float rate) {
    return math::Clamp01(1.f - std::exp(-rate * Time::Delta()));
}

}  // namespace

void WorldSpaceUIText::SetCamera(Camera* camera) {
    cam = camera;
    if (baseLocalScale) GetObject().SetLocalScale(*baseLocalScale);
}

void WorldSpaceUIText::OnCreate() {
    baseLocalScale = GetObject().LocalScale();
    ResolveCamera();
}

void WorldSpaceUIText::OnLateUpdate() {
    ResolveCamera();
    if (!cam) return;
    Object& label = GetObject();
    const Vec3 cameraPosition = cam->GetObject().Position();

    if (followTarget) {
        const Vec3 goal = followTarget->Position() + worldOffset;
        label.SetPosition(glm::mix(label.Position(), goal, FollowFraction(positionLerp)));
    }
    if (faceCamera) Face(cameraPosition);
    if (distanceScale) {
        const float distance = glm::distance(cameraPosition, label.Position());
        // By default 40 m gives twice the label's own scale; nearer than 8 m it stays at 0.4
        // times, beyond 80 m at 4 times.
        const float factor = math::Clamp(distance / referenceDistance, minScaleMultiplier, maxScaleMultiplier);
        label.SetLocalScale(glm::mix(label.LocalScale(), *baseLocalScale * factor, FollowFraction(scaleLerp)));
    }
}

void WorldSpaceUIText::ResolveCamera() {
    if (cam) return;
    const auto* canvas = GetInParent<Canvas>();
    cam = canvas && canvas->IsWorldSpace() && canvas->worldCamera ? canvas->worldCamera.Get() : Camera::Main();
}

void WorldSpaceUIText::Face(Vec3 cameraPosition) {
    Object& label = GetObject();
    Vec3 direction = cameraPosition - label.Position();
    if (keepUpright) direction.y = 0.f;
    // A camera right above an upright label leaves no direction to normalize, so the label keeps
    // its rotation.
    if (glm::length(direction) <= kShortestDirection) return;

    const Quat facing = math::LookRotation(glm::normalize(direction)) * math::Euler(0.f, flipFacing ? 180.f : 0.f, 0.f);
    label.SetRotation(math::Slerp(label.Rotation(), facing, FollowFraction(rotationLerp)));
}
