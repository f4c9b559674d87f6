/*
 * Sets a wheel up from its axle's options, poses the visible wheel and leads each sub-step of its
 * physics. `init` must run first, since it ties the wheel to the car and axle that the other steps
 * read. In `fixedUpdate` the first sub-step finds the ground; later ones reuse that spring force
 * and add fresh traction. `visualsUpdate` draws from the speed and suspension length that physics
 * left behind.
 */
#include "game/vehicle/Wheel.h"

#include <fmt/format.h>

#include "engine/math/Rotation.h"
#include "engine/physics/Colliders.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/VehicleState.h"

namespace Durvane {
namespace {

constexpr float kMinRadius = 0.001f;  ///< m; much is divided by it
constexpr int kCylinderSides = 24;

// Gives 48 points, a pair at every 15 degrees, of a cylinder 1 across and 2 long about y.
// `createCastBody` scales it to the wheel.
std::vector<Vec3> Cylinder() {
    std::vector<Vec3> points;
    for (int side = 0; side < kCylinderSides; ++side) {
        const Vec2 rim = math::Rotate({0.5f, 0.f}, 360.f * static_cast<float>(side) / kCylinderSides);
        points.insert(points.end(), {Vec3(rim.x, -1.f, rim.y), Vec3(rim.x, 1.f, rim.y)});
    }
    return points;
}

}  // namespace

// The order matters: the side decides the signs of toe, camber and spacer, the hub's built
// position must be noted before `placeHub` shifts it, and the cast shape made in
// `checkMissingTransforms` needs the radius and width.
void Wheel::init(Vehicle& vehicle, Axle& axle) {
    mVehicle = &vehicle;
    mAxle = &axle;
    mBody = vehicle.mBody;
    mIsLeft = this == &axle.mWheelLeft;
    if (mHubTransform) mInitialHubPos = mHubTransform->LocalPosition();
    refreshParameters();
    initTelemetryWindow();
    checkMissingTransforms();
    reset();
}

// The wheel's own axle wins over the argument, and with neither nothing changes.
void Wheel::refreshParameters(const Axle* axle) {
    if (mAxle) axle = mAxle;
    if (!axle) return;

    const WheelOptions& options = axle->mWheelOptions;
    mTire = options.mTireModel;
    mLatFriction = options.mLateralFriction;
    mLngFriction = options.mLongitudinalFriction;
    mLatScale = options.mLateralScale;
    mLngScale = options.mLongitudinalScale;
    mOverturnScale = options.mOverturnScale;
    mRollScale = options.mRollMomentScale;
    mAlignScale = options.mSelfAlignScale;
    mRadius = std::max(options.mRadius, kMinRadius);
    mWidth = options.mWidth;
    mSpacerOffset = options.mSpacerOffset;
    mForwardOffset = options.mForwardOffset;
    mMass = options.mMass;
    mPressure = std::max(options.mTirePressure, 2.f * Utility::kTiny);
    mMaxBrakeTorque = options.mBrakeTorque;
    mSuspensionUpTravel = options.mSuspensionUpTravel;
    mSuspensionDownTravel = options.mSuspensionDownTravel;
    mSuspensionSpring = options.mSuspensionSpring;
    mCompressionDamper = options.mCompressionDamper;
    mRelaxationDamper = options.mRelaxationDamper;
    mSuspensionPreload = options.mSuspensionPreload;
    mCastOffset = options.mCastOffset;

    mCircumference = Utility::pi2 * mRadius;
    mWheelRPMToKMH = mCircumference * 60.f / 1000.f;
    mToeAngle = mIsLeft ? axle->mToeAngle : -axle->mToeAngle;
    mCamberAngle = mIsLeft ? axle->mCamberAngle : -axle->mCamberAngle;
    if (mHubTransform) placeHub();
}

// Counts from the built position and not from the present one, so repeated calls do not add up.
// The hub goes up by the whole up travel: with 0.1 m, a wheel at its built height has a suspension
// length of 0.1.
void Wheel::placeHub() {
    const Vec3 offset(mIsLeft ? -mSpacerOffset : mSpacerOffset, mSuspensionUpTravel, mForwardOffset);
    mHubTransform->SetLocalPosition(mInitialHubPos + mHubTransform->LocalRotation() * offset);
}

std::string Wheel::partName(std::string_view suffix) const {
    return fmt::format("{}{}{}", mAxle->mIndex, mIsLeft ? 'L' : 'R', suffix);
}

// Fills in just what is unset. A new hub takes the wheel's pose before its local position is
// noted, since `placeHub` starts from that position.
void Wheel::checkMissingTransforms() {
    Object& car = mVehicle->GetObject();
    if (!mWheelTransform) mWheelTransform = Utility::findChild(car, partName("Wheel"), false);
    if (mWheelTransform && !mHubTransform) {
        mHubTransform = car.AddChild(partName("Hub"));
        mHubTransform->SetPose(mWheelTransform->WorldPose());
        mInitialHubPos = mHubTransform->LocalPosition();
        placeHub();
    }
    if (mVehicle->mCastType == Vehicle::CastType::CONVEX && !mCastBody) createCastBody();
}

void Wheel::createCastBody() {
    if (mConvexMesh.empty()) mConvexMesh = Cylinder();
    Object& object = mVehicle->GetObject().AddChild(partName("Convex"), {getLocalHubPosition()});
    const Vec3 meshSize = glm::max(Bounds::Around(mConvexMesh).Size(), kMinRadius);
    // The stock cylinder measures 1 by 2 by 1, so a radius of 0.25 and a width of 0.2 give a scale
    // of 0.5, 0.1, 0.5. The floor on the size keeps a flat mesh from dividing by zero.
    object.SetLocalScale(Vec3(2.f * mRadius, mWidth, 2.f * mRadius) / meshSize);
    object.Add<ConvexCollider>(mConvexMesh).SetTrigger(true);

    mCastBody = object.Add<RigidBody>();
    mCastBody->useGravity = false;
    mCastBody->interpolate = false;
    mCastBody->SetKinematic(true);
    mCastBody->SetDetectCollisions(false);
}

void Wheel::reset() {
    mSpringForce = mLateralForce = mLongitudinalForce = mCombinedTorque = math::kZero;
    mLocalVelocity = mGroundVelocity = math::kZero;
    mCompressedLength = mLastCompressLength = mCompressRatio = mCurrentLoad = 0.f;
    mHasContact = mABSActive = mASRActive = mHandbrakeActive = false;
    mCurrentSteer = mPitch = 0.f;
    mLateralSlip = mLongitudinalSlip = mSlipRatio = mSlipAngle = mLngSlipOverride = 0.f;
    mLatFrictionForce = mLngFrictionForce = mFeedbackTorque = 0.f;
    mRealSpeed = mWheelTorque = mBrakeTorque = mBraking = mSpeedOverflow = 0.f;
    mSpringCoeff = mFrictionFactor = 1.f;
}

void Wheel::fixedUpdate(float dt, float dts, int step, Vec3& force, Vec3& torque) {
    force = torque = math::kZero;
    if (!mIsActive || !mHubTransform) return reset();
    // Must come first, as it also stores the hub pose and axes that traction and the moments use
    // in every sub-step.
    if (step == 0) updateGround(dt);
    force = mSpringForce;
    if (!mTire) return;
    force += updateTraction(dts);
    torque = tireMoments();
}

void Wheel::visualsUpdate(float dt) {
    if (!mIsActive || !mWheelTransform) return;
    mPitch = std::fmod(mPitch + mRealSpeed * dt, Utility::pi2);
    const float side = mIsLeft ? -1.f : 1.f;
    mWheelTransform->SetPosition(getWheelPos() + hubPose().rotation * math::kRight * (side * mLookOffset));
    // Read from the right: the wheel spins about its axle, is then leaned, and is steered last, so
    // the spin does not swing the camber round.
    mWheelTransform->SetLocalRotation(steerRotation() *
                                      math::AngleAxis(mCamberAngle + side * mLookCamber, math::kForward) *
                                      glm::angleAxis(mPitch, math::kRight));
}

void Wheel::applyVerticalForce(float force) {
    if (mHasContact) mBody->AddForceAt(hubPose().Up() * force, getHubPosition());
}

Pose Wheel::hubPose() const {
    if (mHubTransform) return mHubTransform->WorldPose();
    return mVehicle ? mVehicle->GetObject().WorldPose() : Pose();
}

Quat Wheel::steerRotation() const {
    const float angle = mCurrentSteer + mToeAngle;
    return angle == 0.f ? math::kNoRotation : glm::angleAxis(angle * math::kDegToRad, math::kUp);
}

Vec3 Wheel::getWheelPos() const {
    // With penetration on, a bottomed-out wheel stays at the hub and sinks into the ground;
    // otherwise a length of -0.02 m lifts it 0.02 m above the hub.
    const float drop = mVehicle->mTirePenetration ? std::max(mCompressedLength, 0.f) : mCompressedLength;
    return hubPose().TransformPoint({0.f, -drop, 0.f});
}

bool Wheel::hasDrive() const {
    return mAxle->mTorqueShare > 0.f;
}

void Wheel::saveState(VehicleState& state) const {
    const size_t axles = mVehicle->mAxleList.size();
    state.mActive.resize(axles);
    for (auto* table : {&state.mLastCompressLength, &state.mPitch, &state.mRealSpeed}) table->resize(axles);

    const int axle = mAxle->mIndex;
    const int side = mIsLeft ? 0 : 1;
    state.mActive[axle][side] = mIsActive;
    state.mLastCompressLength[axle][side] = mLastCompressLength;
    state.mPitch[axle][side] = mPitch;
    state.mRealSpeed[axle][side] = mRealSpeed;
}

// An axle beyond the saved rows keeps its present values. The last suspension length matters
// because the next damper force comes from the change since then.
void Wheel::loadState(const VehicleState& state) {
    const int axle = mAxle->mIndex;
    if (axle >= std::ssize(state.mActive)) return;
    const int side = mIsLeft ? 0 : 1;
    mIsActive = state.mActive[axle][side];
    mLastCompressLength = state.mLastCompressLength.at(axle)[side];
    mPitch = state.mPitch.at(axle)[side];
    mRealSpeed = state.mRealSpeed.at(axle)[side];
}

}  // namespace Durvane
