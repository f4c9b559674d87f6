/*
 * Checks the speed of a player's car that enters the trigger, reports it to the points service and
 * decides whether the camera flashes. OnTriggerEnter filters by tag and vehicle and compares the
 * speed, then TryFlash checks the angle to the camera head and the cooldown. The flag flash is set
 * when a flash starts and cleared by ResetFlash through a timer, so cars that follow closely share
 * one flash.
 */
#include "game/modes/speedcamera/SpeedCameraSecurity.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "game/modes/points/SkarvelPointManager.h"
#include "game/modes/speedcamera/CameraFlasher.h"
#include "game/online/Ownership.h"
#include "game/vehicle/Vehicle.h"

namespace {

constexpr float kTiny = 0.00001f;

}  // namespace

void SpeedCameraSecurity::OnTriggerEnter(Collider& other) {
    Log::Info("[SpeedCamera] Trigger Enter: {}", other.GetObject().name);
    if (!other.HasTag("Player")) return Log::Info("[SpeedCamera] Ignored. Tag = {}", other.GetObject().tag);
    Log::Info("[SpeedCamera] Player detected: {}", other.GetObject().name);

    const auto* car = other.GetInParent<Durvane::Vehicle>();
    if (!car) return Log::Warning("[SpeedCamera] Vehicle component NOT found in parent.");
    Log::Info("[SpeedCamera] Vehicle found: {}", car->GetObject().name);

    const float speed = car->getKMHSpeed();
    Log::Info("[SpeedCamera] Vehicle Speed = {:.1f} km/h | Limit = {}", speed, speedLimit);
    // Each player's game pays for its own car alone; another player's pass only flashes.
    auto* points = SkarvelPointManager::Instance();
    // Comes before the limit check because the bonus follows the service's own speed bands: with a
    // limit of 100 km/h, a pass at 120 flashes without a bonus, and one at 160 also earns 50
    // points.
    if (points && IsOwnedLocally(*car)) points->HandleSpeedoMeter(speed);

    if (speed < speedLimit) return Log::Info("[SpeedCamera] Speed below limit. No flash.");
    Log::Info("[SpeedCamera] Speed limit exceeded!");
    TryFlash(car->GetObject());
}

void SpeedCameraSecurity::TryFlash(const Object& car) {
    if (!cameraTransform) Log::Warning("[SpeedCamera] Camera Transform not assigned. Using own transform.");
    const Object& head = cameraTransform ? *cameraTransform : GetObject();
    const Vec3 toCar = car.Position() - head.Position();
    const Vec3 direction = math::Length(toCar) < kTiny ? Vec3(0.f) : math::Normalize(toCar);
    // At the default limit of 0.7 the car may be about 45 degrees off the head's axis: 10 m ahead
    // and 5 m aside gives 0.89 and passes, 10 m ahead and 12 m aside gives 0.64 and does not. A
    // car at the head's very position gives 0.
    const float dot = math::Dot(direction, head.Forward());
    Log::Info("[SpeedCamera] Dot Value = {:.3f} | Required = {}", dot, faceAngleDot);

    if (dot >= faceAngleDot && !flash) {
        Log::Info("[SpeedCamera] Conditions passed. FLASH!");
        // The cooldown starts before the flasher is looked up, so it also runs when the scene has
        // none.
        flash = true;
        CallAfter(kFlashCooldown, [this] { ResetFlash(); });
        auto* flasher = scene::Find<CameraFlasher>(Search::IncludeInactive);
        if (!flasher) return Log::Error("[SpeedCamera] CameraFlasher NOT found in scene!");
        Log::Info("[SpeedCamera] CameraFlasher found. Showing flash.");
        return flasher->ShowFlash();
    }
    if (flash) Log::Info("[SpeedCamera] Flash blocked because cooldown is active.");
    if (dot < faceAngleDot) Log::Info("[SpeedCamera] Car not facing camera enough. Dot={:.3f}", dot);
}

void SpeedCameraSecurity::ResetFlash() {
    flash = false;
    Log::Info("[SpeedCamera] Flash cooldown reset.");
}
