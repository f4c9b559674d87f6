#pragma once

#include "engine/scene/Component.h"
#include "game/carsystems/damage/CarDamageData.h"

class Collider;
class RigidBody;

/// A bumper that takes knocks: it wobbles on a damped spring, bends towards a hanging pose and rattles, and at last
/// comes off, as a body of its own on the owner's device and as a scripted fall everywhere else.
class BumperDamage : public Component {
public:
    enum class BumperSide { Front, Rear };

    static constexpr float VibrateKickInterval = 0.18f;   ///< s between rattles while bent
    static constexpr float VibrateKickStrength = 0.006f;  ///< m/s

    BumperSide side = BumperSide::Front;
    Ref<Object> revealedDetailsObject;  ///< what lies behind, shown once the bumper is knocked
    CarDamageDataPtr damageData;

    /// Raised when a bumper that came off as a body has left the car.
    Event<> OnDetached;

    bool IsBent() const { return isBent; }
    bool GetIsBent() const { return isBent; }
    bool IsDetached() const { return isDetached; }

    /// `lateralBias` and `verticalBias` are -force..force; `impactLocalDir` points into the car.
    void ReceiveHit(float normalisedForce, float lateralBias, float verticalBias, Vec3 impactLocalDir,
                    bool applyPhysics);
    void Bend(float normalisedForce, float lateralBias, float verticalBias);
    void TriggerWobble(float velocityKick) { wobbleVelocity += velocityKick; }
    void DetachVisual();
    void Repair();
    void LoadState(bool detached, bool bent, const Quat& rotation, const Vec3& localPositionRelativeToCar);

    Vec3 GetLocalPositionRelativeToCar() const { return originalLocalPosition; }
    Quat GetLocalRotationForSave() const;

private:
    void OnCreate() override;
    void OnUpdate() override;

    void AnimateBend(float dt);
    void StepWobble(float dt);
    void Rattle(float dt);
    void Reattach();
    void RemoveAddedPhysics();
    void SetOwnColliderEnabled(bool on);
    Routine DetachWithPhysics(Vec3 impactLocalDir);
    Routine Fall();

    Ref<Object> originalParent;
    Vec3 originalLocalPosition{0.f};
    Quat originalLocalRotation{1.f, 0.f, 0.f, 0.f};
    Quat targetLocalRotation{1.f, 0.f, 0.f, 0.f};
    Vec3 wobbleAxis{0.f, 0.f, 1.f};
    Ref<RigidBody> addedBody;
    Ref<Collider> detachedCollider;
    Ref<Collider> ownCollider;
    float wobbleDisplacement = 0.f;  ///< m
    float wobbleVelocity = 0.f;      ///< m/s
    float vibrateTimer = 0.f;        ///< s
    bool isBent = false;
    bool isDetached = false;
    bool isDetaching = false;
    bool animating = false;
};
