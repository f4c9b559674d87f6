// The guides of `TandemDriftMode`: the arrow over the ghost and the marker beside it.
#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/modes/tandem/TandemDriftMode.h"
#include "game/modes/tandem/TandemGhost.h"

namespace TandemMode {

namespace {

constexpr float kBobHeight = 0.15f;  ///< m
constexpr float kBobRate = 3.f;      ///< rad/s
// A share per call, not per second: 0.15 closes 15% of the angle between the remembered direction
// and the new one.
constexpr float kTurnBlend = 0.15f;
constexpr float kSideRate = 3.f;  ///< 1/s

}  // namespace

// Needs a ghost with a scene object and an arrow prefab. Without them `_arrowObj` is not set here,
// and UpdateArrow does nothing while it is null.
void TandemDriftMode::SpawnPointer() {
    Object* ghost = _ghost ? _ghost->GhostObject() : nullptr;
    if (!ghost || !arrowSprite) return;
    Object& arrow = scene::Instantiate(arrowSprite, {ghost->Position() + math::kUp * arrowHeight});
    arrow.name = "TandemArrow";
    arrow.SetLocalScale(math::kOne * arrowSize);
    for (MeshRenderer* renderer : arrow.GetAllInChildren<MeshRenderer>()) {
        for (int slot = 0; slot < static_cast<int>(renderer->materials.size()); ++slot) {
            renderer->OwnMaterial(slot).color = arrowColor;
        }
    }
    _arrowObj = arrow;
}

void TandemDriftMode::UpdateArrow(const Pose& ghost) {
    if (!_arrowObj) return;
    // One swing takes about 2.1 s (2π / 3) and carries the arrow 0.15 m above and below
    // `arrowHeight`.
    const float bob = kBobHeight * std::sin(kBobRate * static_cast<float>(Time::Now()));
    const Vec3 at = ghost.position + math::kUp * (arrowHeight + bob);
    _arrowObj->SetPosition(at);
    if (const Camera* camera = Camera::Main()) {
        // The direction runs from the camera to the arrow, so the arrow's forward axis points away
        // from the viewer.
        _arrowObj->SetRotation(math::LookRotation(at - camera->GetObject().Position(), math::kUp));
    }
}

void TandemDriftMode::UpdateWaypoint(const Pose& ghost) {
    if (!waypointPrefab) return;
    if (!_waypointPlaced) {
        _waypointPlaced = true;
        // Both fields must be set before WaypointTarget reads them: the first movement is then
        // zero, and the direction starts as the ghost's nose. The marker appears at its target
        // instead of gliding in.
        _lastGhostPos = ghost.position;
        _ghostVelDir = ghost.rotation * math::kForward;
        Object& marker = scene::Instantiate(waypointPrefab, {WaypointTarget(ghost)});
        _waypointInstance = marker;
        return;
    }
    if (!_waypointInstance) return;
    const float dt = Time::Delta();
    const float follow = math::Clamp01(dt * waypointFollowSpeed);
    Object& marker = *_waypointInstance;
    // WaypointTarget also updates `_ghostVelDir`, so the position has to come before the rotation
    // that uses it. The clamp on `follow` keeps a long frame from overshooting.
    marker.SetPosition(math::Lerp(marker.Position(), WaypointTarget(ghost), follow));
    marker.SetRotation(math::Slerp(marker.Rotation(), math::LookRotation(_ghostVelDir, math::kUp), follow));
}

// Changes state as well as computing a point, so a second call in the same frame would see no
// movement.
Vec3 TandemDriftMode::WaypointTarget(const Pose& ghost) {
    const Vec3 move = math::Flatten(ghost.position - _lastGhostPos);
    // Steps of 1 cm or less leave the direction alone, so a standing ghost's jitter does not turn
    // the marker.
    if (math::SqrLength(move) > 0.0001f) _ghostVelDir = math::Slerp(_ghostVelDir, math::Normalize(move), kTurnBlend);
    _lastGhostPos = ghost.position;
    const Vec3 facing = math::Normalize(math::Flatten(ghost.rotation * math::kForward));
    const Vec3 dir = _ghostVelDir;
    if (math::Dot(math::Flatten(facing), math::Flatten(dir)) < _cosSideSwitchThreshold) {
        // The ghost drifts: the marker goes to the side that its nose points away from, the outside of the slide.
        const float side = facing.x * dir.z - facing.z * dir.x > 0.f ? 1.f : -1.f;
        // Eases from one side to the other through 0, and holds its last value while the ghost
        // drives straight. With travel (0, 0, 1) and nose (0.7, 0, 0.7), the cross term is 0.7,
        // `side` is 1 and `across` is (-1, 0, 0): the marker moves toward -x.
        _sideMultiplier = math::Lerp(_sideMultiplier, side, math::Clamp01(kSideRate * Time::Delta()));
    }
    Vec3 across{-dir.z, 0.f, dir.x};
    if (dir.x * dir.x + dir.z * dir.z > 0.0001f) across = math::Normalize(across);
    Vec3 target = ghost.position + dir * waypointForwardOffset + across * waypointSideDistance * _sideMultiplier;
    // Replaces the height outright, so a pitched direction cannot lift or sink the marker.
    target.y = ghost.position.y + waypointHeightOffset;
    return target;
}

void TandemDriftMode::DestroyGuides() {
    if (_arrowObj) _arrowObj->Destroy();
    if (_waypointInstance) _waypointInstance->Destroy();
    _arrowObj = nullptr;
    _waypointInstance = nullptr;
}

}  // namespace TandemMode
