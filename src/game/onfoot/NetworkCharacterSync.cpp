/*
 * Sends the owner's pose on foot and jump flags to the room, and on the other devices moves a
 * local avatar after them. WriteStream and ReadStream are the two ends of the stream and must keep
 * the same six values in the same order. ReadStream checks and stores a pose, and OnUpdate then
 * eases the avatar towards it each frame. The avatar is made the first time it has to be shown and
 * is hidden, not destroyed, while the player sits in the car.
 */
#include "game/onfoot/NetworkCharacterSync.h"

#include "engine/math/Rotation.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/onfoot/RemoteCharacterAnimator.h"

namespace {

/// Far beyond any map, as for the cars.
constexpr float kMaxDistance = 1e5f;  ///< m
// Lengths between 0.9 and 1.1 pass, which leaves room for rounding in transit.
constexpr float kUnitTolerance = 0.1f;

}  // namespace

bool NetworkCharacterSync::IsSoundPose(Vec3 position, Quat& rotation) {
    // False for a NaN too.
    if (!(glm::length(position) <= kMaxDistance)) return false;
    // This also turns away a zero rotation, which has no direction to normalise.
    if (!(std::abs(glm::length(rotation) - 1.f) < kUnitTolerance)) return false;
    rotation = math::Normalize(rotation);
    return true;
}

void NetworkCharacterSync::RegisterOwnerCharacter(Object* character) {
    _ownerCharacterTransform = character;
    _ownerAnimator = character ? character->Get<Animator>() : nullptr;
}

void NetworkCharacterSync::PlaceRemoteAvatarAt(Vec3 position, Quat rotation) {
    _networkCharPos = position;
    _networkCharRot = rotation;
    _remoteIsInCar = false;
    ApplyRemoteAvatarVisibility();
}

// The pose is set before the avatar is switched on, because RemoteCharacterAnimator::OnEnable
// takes the position it finds as the start for measuring speed.
void NetworkCharacterSync::ApplyRemoteAvatarVisibility() {
    if (_remoteIsInCar) return SetActive(_remoteAvatar, false);
    EnsureRemoteAvatar();
    if (!_remoteAvatar) return;
    _remoteAvatar->SetPose({_networkCharPos, _networkCharRot});
    _remoteAvatar->SetActive(true);
}

void NetworkCharacterSync::EnsureRemoteAvatar() {
    if (_remoteAvatar) return;
    if (!remoteCharacterPrefab) {
        return Log::Warning("[NetworkCharacterSync] remoteCharacterPrefab not assigned on '{}'.", GetObject().name);
    }
    // A plain object of this device, outside the car, so that it neither moves with the car nor is streamed.
    _remoteAvatar = scene::Instantiate(remoteCharacterPrefab, {_networkCharPos, _networkCharRot});
    _remoteCharacterAnimator = _remoteAvatar->Get<RemoteCharacterAnimator>();
}

void NetworkCharacterSync::WriteStream(rooms::Values& stream) {
    // In the car a zero position and no rotation go out. They still pass IsSoundPose at the other
    // end, so the in-car flag gets through.
    const Object* character = _ownerIsInCar ? nullptr : _ownerCharacterTransform.Get();
    const Vec3 position = character ? character->Position() : math::kZero;
    const Quat rotation = character ? character->Rotation() : math::kNoRotation;
    const Animator* animator = _ownerAnimator;
    stream = {_ownerIsInCar,
              position,
              rotation,
              animator && animator->GetBool("Grounded"),
              animator && animator->GetBool("Jump"),
              animator && animator->GetBool("FreeFall")};
}

void NetworkCharacterSync::ReadStream(rooms::ValueReader& stream, rooms::Player&) {
    bool inCar = true, grounded = true, jumping = false, freeFalling = false;
    Vec3 position;
    Quat rotation;
    if (!stream.Read(inCar, position, rotation, grounded, jumping, freeFalling)) return;
    if (!IsSoundPose(position, rotation)) return;

    const bool changed = inCar != _remoteIsInCar;
    _remoteIsInCar = inCar;
    _networkCharPos = position;
    _networkCharRot = rotation;
    _networkGrounded = grounded;
    _networkJumping = jumping;
    _networkFreeFalling = freeFalling;
    // Only a change of the flag comes here, since this call snaps the avatar to the pose; between
    // changes OnUpdate glides it.
    if (changed) ApplyRemoteAvatarVisibility();
    // This comes last because the call above may have just made the avatar, and with it the
    // animator to tell.
    if (_remoteCharacterAnimator) _remoteCharacterAnimator->ApplyJumpState(grounded, jumping, freeFalling);
}

void NetworkCharacterSync::OnCreate() {
    view = Get<rooms::View>();
}

void NetworkCharacterSync::OnUpdate() {
    if (!view || view->IsMine() || _remoteIsInCar || !_remoteAvatar) return;
    const float dt = Time::Delta();
    const Pose shown = _remoteAvatar->WorldPose();
    // At 60 frames a second this closes 15 / 60 = a quarter of the remaining gap each frame. The
    // clamp keeps a frame longer than 1/15 s from overshooting the position.
    _remoteAvatar->SetPose({math::Lerp(shown.position, _networkCharPos, math::Clamp01(dt * LerpSpeed)),
                            math::Slerp(shown.rotation, _networkCharRot, dt * LerpSpeed)});
}

void NetworkCharacterSync::OnDestroy() {
    if (_remoteAvatar) _remoteAvatar->Destroy();
}
