#pragma once

#include <vector>

#include "engine/physics/Physics.h"
#include "game/vehicle/TelemetryDrawer.h"
#include "game/vehicle/Utility.h"
#include "game/vehicle/tires/Tire.h"

namespace Durvane {

class Axle;
class Vehicle;
struct VehicleState;

/// One wheel with its suspension. Wheel.cpp sets it up and poses it, WheelSuspension.cpp finds the ground once a fixed
/// step, and WheelTraction.cpp turns it and works out its grip at every sub-step.
class Wheel : public TelemetryDrawer {
public:
    Ref<Object> mWheelTransform;    ///< the visible wheel; found by name, "0LWheel", when not set
    std::vector<Vec3> mConvexMesh;  ///< for the convex cast, with its axis along y; a cylinder when empty
    bool mIsActive = true;

    // Copies of the axle's WheelOptions.
    float mLatFriction = 0.f;
    float mLngFriction = 0.f;
    float mLatScale = 0.f;
    float mLngScale = 0.f;
    float mOverturnScale = 0.f;
    float mRollScale = 0.f;
    float mAlignScale = 0.f;
    float mRadius = 0.f;
    float mWidth = 0.f;
    float mSpacerOffset = 0.f;
    float mForwardOffset = 0.f;
    float mMass = 0.f;
    float mPressure = 0.f;
    float mMaxBrakeTorque = 0.f;
    float mSuspensionUpTravel = 0.f;
    float mSuspensionDownTravel = 0.f;
    float mSuspensionSpring = 0.f;
    float mCompressionDamper = 0.f;
    float mRelaxationDamper = 0.f;
    float mSuspensionPreload = 0.f;
    float mCastOffset = 0.f;

    Vehicle* mVehicle = nullptr;
    Axle* mAxle = nullptr;
    std::shared_ptr<Tire> mTire;
    Ref<RigidBody> mBody;
    RayHit mRayHit;
    Ref<Object> mHubTransform;  ///< the top of the suspension's travel; made as "0LHub" when not set
    Ref<RigidBody> mCastBody;

    Vec3 mSpringForce;
    Vec3 mLateralForce;
    Vec3 mLongitudinalForce;
    Vec3 mCombinedTorque;  ///< the tyre's moments, in the wheel's axes
    Vec3 mLocalVelocity;   ///< m/s over the ground, in the wheel's axes
    Vec3 mGroundVelocity;  ///< the same in world axes
    Vec3 mInitialHubPos;
    float mSpringCoeff = 1.f;
    float mCompressedLength = 0.f;  ///< m from the hub down to the wheel's centre; negative when bottomed out
    float mLastCompressLength = 0.f;
    float mCompressRatio = 0.f;  ///< 0 extended, 1 fully compressed
    float mCurrentLoad = 0.f;    ///< N
    bool mHasContact = false;
    bool mIsLeft = false;
    float mCurrentSteer = 0.f;  ///< degrees, like toe and camber
    float mToeAngle = 0.f;
    float mCamberAngle = 0.f;
    /// Drawn only, the forces keep the set-up's own: a lean of the top inwards, degrees, and a shift outwards, m.
    float mLookCamber = 0.f;
    float mLookOffset = 0.f;
    float mPitch = 0.f;             ///< radians that the visible wheel has turned
    float mLateralSlip = 0.f;       ///< m/s
    float mLongitudinalSlip = 0.f;  ///< m/s
    float mSlipRatio = 0.f;
    float mSlipAngle = 0.f;        ///< radians
    float mLngSlipOverride = 0.f;  ///< m/s, the least slip while ABS or traction control acts
    float mS = 0.f;                ///< slip ratio, slip angle and their combined length, as shares of their peaks
    float mA = 0.f;
    float mP = 0.f;
    float mFrictionFactor = 1.f;    ///< the surface's grip
    float mLatFrictionForce = 0.f;  ///< N, the most that the tyre gives
    float mLngFrictionForce = 0.f;
    float mFeedbackTorque = 0.f;
    bool mABSActive = false;
    bool mASRActive = false;
    bool mHandbrakeActive = false;
    float mRealSpeed = 0.f;    ///< rad/s
    float mWheelTorque = 0.f;  ///< drive and brake together
    float mBrakeTorque = 0.f;
    float mCircumference = 0.f;
    float mWheelRPMToKMH = 0.f;
    float mBraking = 0.f;        ///< 0..1
    float mSpeedOverflow = 0.f;  ///< 0..1, how far the car outruns the engine's limit

    void init(Vehicle& vehicle, Axle& axle);
    /// Copies the axle's options. The argument serves until `init`.
    void refreshParameters(const Axle* axle = nullptr);
    void checkMissingTransforms();
    void reset();

    /// Runs sub-step number `step`, of length `dts`, of a fixed step of length `dt`. Gives the force at the hub and the
    /// torque on the body, in world axes.
    void fixedUpdate(float dt, float dts, int step, Vec3& force, Vec3& torque);
    void visualsUpdate(float dt);
    /// Pushes the body up at the hub, if the wheel is on the ground.
    void applyVerticalForce(float force);

    /// Positions are those of the car itself for a wheel without a hub or a visible wheel.
    Vec3 getHubPosition() const { return hubPose().position; }
    Vec3 getLocalHubPosition() const { return mHubTransform ? mHubTransform->LocalPosition() : math::kZero; }
    Vec3 getWheelPosition() const { return mWheelTransform ? mWheelTransform->Position() : getHubPosition(); }
    /// Where the suspension puts the wheel's centre.
    Vec3 getWheelPos() const;
    Vec3 getGlobalRight() const { return steerRotation() * hubPose().Right(); }
    Vec3 getGlobalForward() const { return steerRotation() * hubPose().Forward(); }

    const RayHit& getRayHit() const { return mRayHit; }
    Object* getWheelTransform() const { return mWheelTransform; }
    float getGroundSpeed() const { return mLocalVelocity.z / mRadius; }
    float getRpm() const { return mRealSpeed * Utility::rads2Rpm; }
    float getKMHSpeed() const { return getRpm() * mWheelRPMToKMH; }
    float getSuspensionTotalLength() const { return mSuspensionUpTravel + mSuspensionDownTravel; }
    bool hasDrive() const;
    Vec3 getGroundVelocity() const { return mGroundVelocity; }
    float getRadius() const { return mRadius; }
    float getWheelRPMToKMH() const { return mWheelRPMToKMH; }
    float getLongitudinalSlip() const { return mLongitudinalSlip; }
    float getLateralSlip() const { return mLateralSlip; }
    float getSlipRatio() const { return mSlipRatio; }
    float getSlipAngle() const { return mSlipAngle; }
    float getCurrentLoad() const { return mCurrentLoad; }
    float getSuspensionSpring() const { return mSuspensionSpring; }
    float getSuspensionCompressRatio() const { return mCompressRatio; }
    float getSuspensionCompressedLength() const { return mCompressedLength; }
    float getFeedbackTorque() const { return mFeedbackTorque; }
    bool hasContact() const { return mHasContact; }
    bool isABSActive() const { return mABSActive; }
    bool isASRActive() const { return mASRActive; }
    bool isActive() const { return mIsActive; }
    void setActive(bool value) { mIsActive = value; }
    float getSpeed() const { return mRealSpeed; }
    void setSpeed(float value) { mRealSpeed = value; }
    float getBraking() const { return mBraking; }
    void setBraking(float value) { mBraking = value; }
    float getFrictionFactor() const { return mFrictionFactor; }
    void setFrictionFactor(float value) { mFrictionFactor = value; }
    void setCurrentSteer(float value) { mCurrentSteer = value; }
    void setSpringCoeff(float value) { mSpringCoeff = value; }

    void saveState(VehicleState& state) const;
    void loadState(const VehicleState& state);
    /// Its row in the vehicle's wheel window.
    void uiWindowFunction() const;
    void drawGizmo() const;

private:
    /// The hits of one ground cast.
    struct GroundHits {
        int count = 0;
        Vec3 normalSum = math::kZero;
    };

    std::string partName(std::string_view suffix) const;
    Pose hubPose() const;
    /// Steering and toe, about the world's vertical.
    Quat steerRotation() const;
    void placeHub();
    void createCastBody();

    void updateGround(float dt);
    void updateLocalVelocity(Quat steer);
    float castLength() const { return getSuspensionTotalLength() + mRadius + mCastOffset; }
    int fanSize() const;
    Ray fanRay(const Pose& hubNow, int index) const;
    GroundHits castRays(const QueryFilter& filter);
    GroundHits castShape(const QueryFilter& filter);
    void countHit(const RayHit& hit, GroundHits& hits);
    void updateSuspension(Vec3 normal, float dt);
    void holdOnSlope();

    Vec3 updateTraction(float dts);
    void updateWheelTorque();
    void updateWheelSpeed(float dts);
    bool spinInAir(float dts);
    void updateOptimumSlip();
    void slipUnderExcessTorque(float excess, float wheelInertia, float coupledInertia, float dts);
    void applyRpmLimit(float dts);
    void updateSlip();
    void evaluateTire();
    void updateFrictionForces(float dts);
    Vec3 combineSum() const { return mLongitudinalForce + mLateralForce; }
    Vec3 combinePOR();
    Vec3 combineLegacy();
    Vec3 tireMoments() const;
    bool isHeld() const;

    // The body does not move between sub-steps, so these are worked out at the first.
    Pose hub;
    Vec3 right;
    Vec3 forward;
    /// What the tyre worked out from the load, which also changes only once a fixed step.
    TireTerms tireTerms;
};

}  // namespace Durvane
