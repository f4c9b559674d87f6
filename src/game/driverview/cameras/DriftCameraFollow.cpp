/*
 * Places the rig for the views from outside the car, using the car's present position and values
 * smoothed over earlier frames. The chase works in a fixed order: course from movement, yaw from
 * course or travel, swipe added, yaw eased, then distance, height and lean, and last the wobble
 * and the field of view. The smooth follow and the look-at view keep their running state in their
 * own profiles and seed it from the rig on their first frame. Clearing the profile's flag
 * therefore makes the view start afresh.
 */
#include <algorithm>

#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "engine/ui/UiSystem.h"
#include "game/driverview/cameras/DriftCameraController.h"
#include "game/driverview/cameras/DurvaneVehicleAdopeter.h"

namespace {

constexpr float kSqrStandstill = 0.000001f;
constexpr float kMinCourseSpeed = 1.f;    ///< m/s
constexpr float kMinDriftSpeed = 5.f;     ///< km/h
constexpr float kSwipeReturnTime = 0.2f;  ///< s
constexpr float kBumpStep = 1.f / 60.f;   ///< s a frame
constexpr float kMinBump = 0.01f;         ///< m
constexpr float kWobbleLoad = 0.8f;       ///< of the rev limit and of full throttle
constexpr float kWobbleSpeed = 80.f;      ///< km/h
constexpr float kWobbleShare = 0.2f;
constexpr float kWidestViewSpeed = 100.f;  ///< km/h
constexpr float kHandbrakeZoom = -0.5f;    ///< degrees
constexpr float kHandbrakeZoomRate = 5.f;  ///< 1/s

Vec3 Heading(float yaw) {
    return math::Euler(0.f, yaw, 0.f) * math::kForward;
}

/// Takes in the car's new position, and returns its velocity over the ground. A paused frame tells nothing.
Vec3 Track(SmoothedCourse& course, Vec3 position, float damping, float dt, bool backwards = false) {
    // Leaving before the division also keeps the stored position, so the next running frame still
    // measures from the last one taken in.
    if (dt <= 0.f) return math::kZero;
    // A negative time turns the velocity round, which puts the course 180 degrees about and the
    // camera in front of a car driving forward.
    const Vec3 velocity = math::Flatten(position - course.m_smoothLastPos) / (backwards ? -dt : dt);
    course.m_smoothLastPos = position;
    // Slower movement leaves the course as it was, so a standing car that trembles does not swing
    // the camera. At 60 frames a second, 0.01 m a frame is 0.6 m/s and is ignored, while 0.02 m is
    // 1.2 m/s and counts.
    if (math::Length(velocity) > kMinCourseSpeed) {
        // The velocity is smoothed rather than the angle, so there is no wrap at 360 degrees to
        // handle, and fast movement turns the course more than slow movement.
        course.m_smoothVelocity = math::Lerp(course.m_smoothVelocity, velocity, damping * dt);
        course.m_smoothTargetAngle = math::Yaw(course.m_smoothVelocity);
    }
    return velocity;
}

}  // namespace

void DriftCameraController::RestartCourse(SmoothedCourse& tracked) const {
    // The made-up 2 m/s forward gives the smoothed velocity a direction from the start, in
    // agreement with the angle beside it.
    tracked = {carTransform->Position(), carTransform->Forward() * 2.f, carTransform->Angles().y};
}

void DriftCameraController::PlaceChase(BaseCameraProfile& profile, float dt) {
    const Vec3 car = carTransform->Position();
    const Vec3 velocity = Track(course, car, profile.velocityDamping, dt);
    // Comes after Track, which would otherwise write its own angle over the car's heading. The
    // velocity is still needed for the reversing test below.
    if (!profile.followVelocity) course.m_smoothTargetAngle = carTransform->Angles().y;
    if (profile.enableOrbitSwipe) UpdateSwipeOrbit(profile, dt);

    // Three tests must agree: a reported speed under 1 km/h, real movement over the ground of more
    // than 0.001 m/s, and a direction against the car's nose.
    const bool reversing = currentActiveCar && currentActiveCar->speedKph() < 1.f &&
                           math::SqrLength(velocity) > kSqrStandstill &&
                           math::Dot(velocity, carTransform->Forward()) < 0.f;
    bool reverseView = profile.reverseView && reversing;
    float yaw = course.m_smoothTargetAngle + (reverseView ? 180.f : 0.f);
    if (currentMode == CameraMode::ChillDrift) {
        // Takes the member and not `profile`, because the blend settings exist only in the derived
        // type.
        BlendToTravel(profile_ChillDrift, yaw, reverseView, dt);
    } else {
        TurnToTravel(profile, yaw, reverseView);
    }
    // Added after the travel blend, so the angle that the blend remembers for the next frame never
    // contains the player's swipe.
    yaw += swipeOrbitOffset;
    const float rigYaw = carCam->Angles().y;
    // The yaw is eased only while the view keeps its side. When `reverseView` flips, the rig jumps
    // to the new side instead of sweeping round the car. The finite test keeps a broken rig angle
    // from being blended into every later frame.
    if (reverseView == m_wasReverseView && profile.Spring > 0.f && math::IsFinite(rigYaw)) {
        yaw = math::LerpAngle(rigYaw, yaw, Damp01(profile.Spring, dt));
    }
    m_wasReverseView = reverseView;

    _dist = FollowDistance(_dist, profile.camDistance, _speed, brakes, dt);
    // Only x and z of this point last, since the next line replaces the height. The distance is
    // thus measured over the ground.
    Vec3 position = car - Heading(yaw) * _dist;
    position.y = math::Lerp(carCam->Position().y, car.y + profile.camHight, profile.heightDamping * dt);
    // Built from the finished position, so the car stays in aim even while the height lags.
    const Quat look = math::LookRotation(car + math::kUp * profile.camHight * profile.viewHeightRatio - position);

    const float steering = currentActiveCar ? currentActiveCar->SteeringFinalInput() : 0.f;
    profile.smoothedLean = math::Lerp(profile.smoothedLean, steering * profile.maxLean, dt * profile.leanLerp);
    // The bump moves along the direction the rig had before this call. The lean is multiplied on
    // the right, so it rolls about the line of sight and does not shift the aim.
    carCam->SetPose({position + carCam->Forward() * StepGearBump(profile),
                     look * math::AngleAxis(profile.smoothedLean, math::kForward)});
    // Has to follow SetPose, which would overwrite the offset.
    WobbleAtRevLimit(profile);
    ZoomWithSpeed(profile, dt);
}

void DriftCameraController::TurnToTravel(const BaseCameraProfile& profile, float& yaw, bool& reverseView) const {
    const Vec3 moved = math::Flatten(carTransform->Position() - _lastPos);
    // Below 5 km/h, or with less than 1 mm moved in the frame, the direction of travel is too
    // uncertain, and the yaw passed in stands.
    if (!profile.DriftMode || _speed <= kMinDriftSpeed || math::SqrLength(moved) <= kSqrStandstill) return;
    yaw = math::Yaw(moved);
    reverseView = false;
}

void DriftCameraController::BlendToTravel(Profile_ChillDrift& profile, float& yaw, bool& reverseView, float dt) const {
    const Vec3 moved = math::Flatten(carTransform->Position() - _lastPos);
    if (profile.DriftMode && math::SqrLength(moved) > kSqrStandstill) {
        // Keeps the range at least 0.1 km/h wide, so equal or swapped settings cannot make it
        // empty.
        const float end = std::max(profile.driftBlendEndKph, profile.driftBlendStartKph + 0.1f);
        // With the defaults of 8 and 25 km/h, a speed of 12.25 is a quarter of the way and gives a
        // weight of about 0.16; 16.5 is halfway and gives 0.5.
        const float weight = math::SmoothStep(0.f, 1.f, math::InverseLerp(profile.driftBlendStartKph, end, _speed));
        // Once travel outweighs heading, the yaw already points along the movement, and the
        // reverse view no longer applies.
        if (weight > 0.5f) reverseView = false;
        yaw = math::LerpAngle(yaw, math::Yaw(moved), weight);
    }
    // The first pass takes the yaw as it is, since there is no earlier angle to ease from.
    if (std::exchange(profile.smoothedTargetAngleInit, true)) {
        yaw = math::LerpAngle(profile.smoothedTargetAngle, yaw, Damp01(profile.yawPreSmoothing, dt));
    }
    profile.smoothedTargetAngle = yaw;
}

void DriftCameraController::UpdateSwipeOrbit(const BaseCameraProfile& profile, float dt) {
    bool anyFinger = false;
    for (const Touch& touch : input::Touches()) {
        if (ui::IsFingerOverUi(touch.id)) continue;
        anyFinger = true;
        if (touch.phase == Touch::Phase::Began) {
            isSwiping = true;
            lastPointerPos = touch.position;
        } else if (touch.phase == Touch::Phase::Moved && isSwiping) {
            // At the default 0.15, a drag of 100 pixels turns 15 degrees; 400 pixels would give 60
            // and stop at the default limit of 45.
            const float turn = (touch.position.x - lastPointerPos.x) * profile.swipeSensitivity;
            swipeOrbitOffset = math::Clamp(swipeOrbitOffset + turn, -profile.maxSwipeAngle, profile.maxSwipeAngle);
            lastPointerPos = touch.position;
        } else if (touch.phase == Touch::Phase::Ended) {
            isSwiping = false;
        }
    }
    // The finger may have been lifted while another view was up.
    if (!anyFinger) isSwiping = false;
    // A finger that rests without moving still holds the offset; the return begins only when the
    // swipe is over.
    if (isSwiping) return;
    // `returnSpeed` scales the time passed in, so at 6 the return runs six times as fast as the
    // 0.2 s alone would give.
    swipeOrbitOffset =
        math::SmoothDamp(swipeOrbitOffset, 0.f, swipeVelocity, kSwipeReturnTime, dt * profile.returnSpeed);
}

float DriftCameraController::StepGearBump(BaseCameraProfile& profile) {
    if (currentActiveCar) {
        const int gear = currentActiveCar->currenGear();
        // The impulse goes into the spring's velocity, so the camera gathers way instead of
        // jumping at the gear change.
        if (lastGear && gear != *lastGear) profile.camBumpSpring.AddImpulse(profile.ImpulseIntensity);
        lastGear = gear;
    }
    profile.camBumpSpring.Update(kBumpStep);
    // Offsets of 1 cm or less are dropped, while the spring itself runs on to its rest.
    return std::abs(profile.camBumpSpring.Value) > kMinBump ? profile.camBumpSpring.Value : 0.f;
}

void DriftCameraController::WobbleAtRevLimit(const BaseCameraProfile& profile) {
    const DurvaneVehicleAdopeter* car = currentActiveCar;
    if (!profile.RPMEffectEnabled || !car || Time::Delta() <= 0.f) return;
    // With a limiter at 8000, the engine must turn faster than 6400 with the throttle above 0.8.
    if (car->engineRpm() <= kWobbleLoad * car->RpmLimiter() || car->throttle() <= kWobbleLoad) return;
    if (car->speedKph() <= kWobbleSpeed) return;
    // Driven by the clock and not by a stored phase, so there is nothing to reset between wobbles.
    const auto wave = static_cast<float>(std::sin(Time::Now() * profile.shakeSpeed));
    MoveInView(Vec2(wave * profile.shakeStrength * kWobbleShare));
}

void DriftCameraController::ZoomWithSpeed(BaseCameraProfile& profile, float dt) {
    const float speed = currentActiveCar ? currentActiveCar->speedKph() : 0.f;
    const bool handbrake = currentActiveCar && currentActiveCar->handBreak();
    // Eased even without a camera, so the bias is up to date when one is there.
    profile.fovBias = math::Lerp(profile.fovBias, handbrake ? kHandbrakeZoom : 0.f, dt * kHandbrakeZoomRate);
    if (!camera) return;
    // At 50 km/h the default curve gives 0.2, so a range of 60 to 80 degrees yields 64 before the
    // offsets.
    const float blend = profile.fovCurve.Evaluate(math::Clamp01(speed / kWidestViewSpeed));
    camera->fieldOfView = profile.pinchFOVOffset + math::Lerp(profile.minFOV, profile.maxFOV, blend) + profile.fovBias;
}

void DriftCameraController::PlaceSmoothFollow(Profile_SmoothFollow& profile, float dt) {
    if (!std::exchange(profile.initialized, true)) {
        RestartCourse(profile.course);
        profile.m_selfRotationAngle = carCam->Angles().y;
        profile.m_selfHeight = carCam->Position().y;
    }
    const Vec3 car = carTransform->Position();
    Track(profile.course, car, profile.velocityDamping, dt, profile.lookBehind);
    const float wantedYaw = profile.followVelocity ? profile.course.m_smoothTargetAngle : carTransform->Angles().y;
    // Only angle and height lag. The distance over the ground is applied in full below, so a fast
    // car cannot pull away from the rig.
    profile.m_selfRotationAngle = math::LerpAngle(profile.m_selfRotationAngle, wantedYaw, dt * profile.rotationDamping);
    profile.m_selfHeight = math::Lerp(profile.m_selfHeight, car.y + profile.height, dt * profile.heightDamping);

    const Vec3 behind = car - Heading(profile.m_selfRotationAngle) * profile.distance;
    carCam->SetPosition({behind.x, profile.m_selfHeight, behind.z});
    carCam->LookAt(car + math::kUp * profile.height * profile.viewHeightRatio);
}

void DriftCameraController::PlaceLookAt(Profile_LookAt& profile, float dt) {
    // The lens is saved before ZoomLookAt first changes it, as LeaveLookAt puts these values back.
    if (!std::exchange(profile.initialized, true)) {
        profile.m_position = carCam->Position();
        if (camera) {
            profile.m_fov = profile.m_savedFov = camera->fieldOfView;
            profile.m_savedNearPlane = camera->nearPlane;
        }
    }
    if (profile.enableMovement) {
        // Flattened and normalized, so moving forward keeps its pace and height when the rig looks
        // steeply down at the car.
        const Vec3 wish = math::Normalize(math::Flatten(carCam->Forward())) * input::Axis(profile.forwardAxis) +
                          carCam->Right() * input::Axis(profile.sidewaysAxis) +
                          carCam->Up() * input::Axis(profile.verticalAxis);
        profile.m_position += wish * dt * profile.movementSpeed;
    }
    carCam->SetPosition(math::Lerp(carCam->Position(), profile.m_position, dt * profile.movementDamping));

    const Quat look = math::LookRotation(carTransform->Position() - carCam->Position());
    // Zero damping means to face the car at once.
    carCam->SetRotation(profile.damping > 0.f ? math::Slerp(carCam->Rotation(), look, dt * profile.damping) : look);
    if (camera) ZoomLookAt(profile, dt);
}

void DriftCameraController::ZoomLookAt(Profile_LookAt& profile, float dt) {
    const float zoom = input::Axis(profile.fovAxis);
    float wanted = profile.m_fov - zoom * profile.fovSpeed;
    if (profile.autoFov) {
        profile.targetRadius = std::max(0.f, profile.targetRadius - zoom * profile.targetRadiusSpeed);
        const float distance = math::Distance(carCam->Position(), carTransform->Position());
        wanted = std::atan2(profile.targetRadius, distance) * math::kRadToDeg;
    }
    // The clamped value is stored, so scrolling past a limit does not pile up. From 11 degrees, a
    // zoom of 0.1 at speed 20 asks for 9 and stores the default minimum of 10, and scrolling back
    // answers at once.
    profile.m_fov = math::Clamp(wanted, profile.minFov, profile.maxFov);
    camera->fieldOfView = math::Lerp(camera->fieldOfView, profile.m_fov, dt * profile.fovDamping);
    if (!profile.adjustNearPlane) return;
    // The widest view keeps the saved near plane. With the default 10 to 60 degrees and a saved
    // 0.3 m, 35 degrees is halfway and gives 0.9 m.
    camera->nearPlane = math::Remap(camera->fieldOfView, profile.maxFov, profile.minFov, profile.m_savedNearPlane,
                                    profile.nearPlaneAtMinFov);
}

// The flag is cleared even without a camera, so the next entry seeds itself again. A second call
// changes nothing.
void DriftCameraController::LeaveLookAt() {
    // The replay's views keep the field of view that they find, which must not be a long lens.
    if (!std::exchange(profile_LookAt.initialized, false) || !camera) return;
    camera->fieldOfView = profile_LookAt.m_savedFov;
    camera->nearPlane = profile_LookAt.m_savedNearPlane;
}
