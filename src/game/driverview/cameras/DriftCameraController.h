/*
 * Holds the state behind the camera's frame-by-frame placement: settings and running values in a
 * profile for each mode, and values shared between modes in the class itself. A placement method
 * reads the car through its adapter, advances the smoothed values by the frame's time and writes
 * the result to the rig and the lens. Because those values carry over from frame to frame, a
 * change of mode or car has to reset whatever would otherwise start from stale data.
 */
#pragma once

#include <optional>
#include <string_view>

#include "engine/scene/Component.h"
#include "game/driverview/cameras/CameraMotion.h"
#include "game/driverview/cameras/DriftCameraProfiles.h"

class Camera;
class DurvaneVehicleAdopeter;
class RigidBody;
namespace Durvane {
class Vehicle;
}

/// The main driving camera. It finds the player's car by itself and follows it in one of six modes.
/// DriftCameraFollow.cpp places the outside modes, and DriftCameraInterior.cpp those in the car.
class DriftCameraController : public Component, public DynamicDistance {
public:
    enum class CameraMode { Drift, ChillDrift, SmoothFollow, LookAt, Interior, Dashboard };
    // Kept equal to the number of enumerators by hand, so a new mode needs both lines changed.
    static constexpr int CameraModeCount = 6;

    CameraMode currentMode = CameraMode::Drift;
    Ref<Object> carCam;  ///< the rig that is moved
    Profile_Drift profile_Drift;
    Profile_ChillDrift profile_ChillDrift;
    Profile_SmoothFollow profile_SmoothFollow;
    Profile_LookAt profile_LookAt;
    Profile_Interior profile_Interior;
    std::optional<Profile_Interior> profile_DashBoard;  ///< without one, that mode leaves the rig where it is
    Ref<RigidBody> TargetRigidbody;

    static DriftCameraController* Instance();
    static std::string_view NameOf(CameraMode mode);

    /// Takes effect after the next frame.
    void SetCameraMode(CameraMode mode);
    void SwitchCamMode();
    /// Waits for the car, and snaps behind it.
    Routine ResetSmoothFollow();
    // Only this shake goes through `collisionShake`; the wobble near the rev limit is computed
    // apart from it.
    void Shake(float magnitude, float duration) { collisionShake.Start(magnitude, duration); }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDisable() override;

    void BindCar(Object& car);
    void SnapBehindCar();
    void EnterMode();
    void Place(float dt);
    // May return null, so callers must test the result before they use it.
    Profile_Interior* InteriorProfileOf(CameraMode mode);
    void MoveInView(Vec2 offset);

    void PlaceChase(BaseCameraProfile& profile, float dt);
    // `yaw` and `reverseView` come in as the chase's first choice and are overwritten only when
    // the car's travel should decide.
    void TurnToTravel(const BaseCameraProfile& profile, float& yaw, bool& reverseView) const;
    void BlendToTravel(Profile_ChillDrift& profile, float& yaw, bool& reverseView, float dt) const;
    void UpdateSwipeOrbit(const BaseCameraProfile& profile, float dt);
    float StepGearBump(BaseCameraProfile& profile);
    void WobbleAtRevLimit(const BaseCameraProfile& profile);
    void ZoomWithSpeed(BaseCameraProfile& profile, float dt);
    void PlaceSmoothFollow(Profile_SmoothFollow& profile, float dt);
    void PlaceLookAt(Profile_LookAt& profile, float dt);
    void ZoomLookAt(Profile_LookAt& profile, float dt);
    void LeaveLookAt();
    void RestartCourse(SmoothedCourse& tracked) const;

    void PlaceInterior(Profile_Interior& profile, float dt);
    void BeginInterior(Profile_Interior& profile);
    Pose InteriorPose(const Profile_Interior& profile) const;
    float SteeringInput() const;
    Vec2 ReadLookInput(const Profile_Interior& profile);
    void HideHeadOf(DurvaneVehicleAdopeter* car);
    void LeaveInterior();

    Ref<Object> carTransform;
    Ref<DurvaneVehicleAdopeter> currentActiveCar;
    // Kept apart from `currentActiveCar`, so that after a change of car the old one can still get
    // its renderers back.
    Ref<DurvaneVehicleAdopeter> interiorHiddenCar;
    Ref<Durvane::Vehicle> currentVehicle;
    Ref<IBrakeSource> brakes;
    Ref<Camera> camera;
    std::optional<CameraMode> _appliedMode;

    // Serves the chase modes; the smooth follow tracks its own course in its profile.
    SmoothedCourse course;
    // Must still hold the car's earlier position while the rig is placed, since the direction of
    // travel is the difference from it.
    Vec3 _lastPos = math::kZero;
    float _speed = 0.f;  ///< km/h
    float _dist = 0.f;   ///< m
    // Empty until a gear has been read, so the first reading gives no bump.
    std::optional<int> lastGear;
    bool m_wasReverseView = false;
    CameraShake collisionShake;

    float swipeOrbitOffset = 0.f;  ///< degrees
    float swipeVelocity = 0.f;
    bool isSwiping = false;
    Vec2 lastPointerPos{0.f};
    bool interiorTouchLookActive = false;
    Vec2 interiorLastTouchPosition{0.f};
};
