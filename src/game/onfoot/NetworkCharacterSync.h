#pragma once

#include "engine/scene/Template.h"
#include "net/rooms/View.h"

class Animator;
class RemoteCharacterAnimator;

/// Streams, on the car's view, where its player walks while out of the car, and shows others' players there as an
/// avatar of this device's own, with their legs moving.
class NetworkCharacterSync : public Component, public rooms::Observed {
public:
    static constexpr float LerpSpeed = 15.f;  ///< 1/s

    Template remoteCharacterPrefab;  ///< the avatar shown for other players

    /// On the owner's device.
    void RegisterOwnerCharacter(Object* character);
    void SetOwnerInCar(bool inCar) { _ownerIsInCar = inCar; }

    /// On the others: the player has just got out there.
    void PlaceRemoteAvatarAt(Vec3 position, Quat rotation);
    void ApplyRemoteAvatarVisibility();
    void EnsureRemoteAvatar();

    bool RemoteIsInCar() const { return _remoteIsInCar; }
    /// Null until the player first gets out.
    Object* RemoteAvatar() const { return _remoteAvatar; }

    void WriteStream(rooms::Values& stream) override;
    void ReadStream(rooms::ValueReader& stream, rooms::Player& sender) override;

    /// A pose from the room: false for a rotation far from unit length or a place beyond any map. The rotation comes
    /// back normalised.
    static bool IsSoundPose(Vec3 position, Quat& rotation);

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    Ref<rooms::View> view;
    bool _ownerIsInCar = true;
    Ref<Object> _ownerCharacterTransform;
    Ref<Animator> _ownerAnimator;
    Ref<Object> _remoteAvatar;
    Ref<RemoteCharacterAnimator> _remoteCharacterAnimator;
    bool _remoteIsInCar = true;
    Vec3 _networkCharPos{0.f};
    Quat _networkCharRot{1.f, 0.f, 0.f, 0.f};
    bool _networkGrounded = true;
    bool _networkJumping = false;
    bool _networkFreeFalling = false;
};
