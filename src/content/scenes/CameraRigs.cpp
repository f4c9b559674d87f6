/*
 * Builds the driving and free cameras and adds the replay views, with their tuning read from one
 * JSON table. Each Tune overload copies one section into the fields of one kind of camera or
 * profile, and the larger ones call the smaller. The replay views get no camera of their own: they
 * are given the main rig, so that has to exist before BuildReplayCameras is called.
 */
#include "content/scenes/CameraRigs.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/JsonNode.h"
#include "engine/math/Rotation.h"
#include "engine/platform/Assets.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/driverview/cameras/CameraHandler.h"
#include "game/driverview/cameras/DriftCameraController.h"
#include "game/driverview/cameras/OrbitFreeCamera.h"
#include "game/driverview/replay/MultiModeCameraController.h"

namespace {

constexpr const char* kTable = "driverview/cameras.json";

// Every rig has its own camera and listener, so switching between rigs by activating their objects
// switches picture and sound together.
Object& NewRig(std::string name, const Pose& pose) {
    Object& rig = scene::NewObject(std::move(name), pose);
    rig.Add<Camera>();
    rig.Add<AudioListener>();
    return rig;
}

// Fills the part that the drift and chill drift profiles share. The keys are spelled exactly like
// the fields, "camHight" included, so renaming a key in the table means changing it here too.
void Tune(BaseCameraProfile& profile, const JsonNode& table) {
    table["DriftMode"].ReadInto(profile.DriftMode);
    table["followVelocity"].ReadInto(profile.followVelocity);
    table["enableOrbitSwipe"].ReadInto(profile.enableOrbitSwipe);
    table["returnSpeed"].ReadInto(profile.returnSpeed);
    table["Spring"].ReadInto(profile.Spring);
    table["camDistance"].ReadInto(profile.camDistance);
    table["camHight"].ReadInto(profile.camHight);
    table["viewHeightRatio"].ReadInto(profile.viewHeightRatio);
    table["velocityDamping"].ReadInto(profile.velocityDamping);
    table["heightDamping"].ReadInto(profile.heightDamping);
    table["minFOV"].ReadInto(profile.minFOV);
    table["maxFOV"].ReadInto(profile.maxFOV);
    table["maxLean"].ReadInto(profile.maxLean);
    table["leanLerp"].ReadInto(profile.leanLerp);
    table["ImpulseIntensity"].ReadInto(profile.ImpulseIntensity);
}

// Serves the interior and the dashboard view, which have the same fields but separate sections in
// the table.
void Tune(Profile_Interior& profile, const JsonNode& table) {
    table["defaultFov"].ReadInto(profile.defaultFov);
    table["localEulerAngles"].ReadInto(profile.localEulerAngles);
    table["steeringYaw"].ReadInto(profile.steeringYaw);
    table["steeringSmooth"].ReadInto(profile.steeringSmooth);
}

void Tune(DriftCameraController& camera, const JsonNode& table) {
    table["distance"]["MinDistance"].ReadInto(camera.MinDistance);
    table["distance"]["MaxDistance"].ReadInto(camera.MaxDistance);
    table["distance"]["SpeedAtMaxDistance"].ReadInto(camera.SpeedAtMaxDistance);
    table["distance"]["DistanceLerp"].ReadInto(camera.DistanceLerp);
    Tune(camera.profile_Drift, table["drift"]);
    Tune(camera.profile_ChillDrift, table["chillDrift"]);
    // The chill drift section is read in two steps: the shared fields above, then these two
    // speeds, which the shared overload does not cover.
    table["chillDrift"]["driftBlendStartKph"].ReadInto(camera.profile_ChillDrift.driftBlendStartKph);
    table["chillDrift"]["driftBlendEndKph"].ReadInto(camera.profile_ChillDrift.driftBlendEndKph);
    table["smoothFollow"]["distance"].ReadInto(camera.profile_SmoothFollow.distance);
    table["smoothFollow"]["height"].ReadInto(camera.profile_SmoothFollow.height);
    table["smoothFollow"]["viewHeightRatio"].ReadInto(camera.profile_SmoothFollow.viewHeightRatio);
    table["lookAt"]["autoFov"].ReadInto(camera.profile_LookAt.autoFov);
    table["lookAt"]["targetRadius"].ReadInto(camera.profile_LookAt.targetRadius);
    table["lookAt"]["minFov"].ReadInto(camera.profile_LookAt.minFov);
    table["lookAt"]["damping"].ReadInto(camera.profile_LookAt.damping);
    Tune(camera.profile_Interior, table["interior"]);
    // The dashboard profile is optional and holds nothing until emplace creates it; the new
    // profile is then tuned in place.
    Tune(camera.profile_DashBoard.emplace(), table["dashboard"]);
}

void Tune(OrbitFreeCamera& camera, const JsonNode& table) {
    table["distance"].ReadInto(camera.distance);
    table["minDistance"].ReadInto(camera.minDistance);
    table["maxDistance"].ReadInto(camera.maxDistance);
    table["targetOffset"].ReadInto(camera.targetOffset);
    table["minYAngle"].ReadInto(camera.minYAngle);
}

}  // namespace

CameraHandler& BuildCameraRigs(Object& holder, const Pose& start) {
    const JsonNode table = platform::LoadData(kTable);

    // The offset is in the frame of the start pose, so the camera begins 6 m behind and 2.2 m
    // above it whichever way the start faces.
    Object& mainRig = NewRig("Main Camera", start * Pose{{0.f, 2.2f, -6.f}, math::Euler(8.f, 0.f, 0.f)});
    auto& drift = mainRig.Add<DriftCameraController>();
    drift.carCam = mainRig;
    Tune(drift, table);

    // Begins 4 m to the side and 5 m behind. The yaw of -40 degrees turns it back towards the
    // start, as the angle to it is about 39.
    Object& freeRig = NewRig("Free Camera", start * Pose{{4.f, 2.f, -5.f}, math::Euler(12.f, -40.f, 0.f)});
    // Only one of the two cameras and listeners may be active at the start, and that is the main
    // one.
    freeRig.SetActive(false);
    auto& orbit = freeRig.Add<OrbitFreeCamera>();
    // All layers count as interface that blocks the orbit, with no exception made here.
    orbit.uiBlockMask = LayerMask::All();
    Tune(orbit, table["free"]);

    auto& handler = holder.Add<CameraHandler>();
    handler.mainCamera = mainRig;
    handler.freeCamera = freeRig;
    return handler;
}

// The caller passes the main rig, which BuildCameraRigs leaves in the handler's mainCamera. The
// table is loaded again here, so the two builders share no state beyond that rig.
void BuildReplayCameras(Object& holder, Object& mainRig) {
    const JsonNode table = platform::LoadData(kTable)["replay"];
    auto& views = holder.Add<MultiModeCameraController>();
    views.CameraTransform = mainRig;
    table["tireFocusOffset"].ReadInto(views.tireFocusOffset);
    table["sideHeight"].ReadInto(views.sideHeight);
    table["topDownHeight"].ReadInto(views.topDownHeight);
    table["staticFovMin"].ReadInto(views.staticFovMin);
    table["staticFovMax"].ReadInto(views.staticFovMax);
    table["staticLookSmooth"].ReadInto(views.staticLookSmooth);
}
