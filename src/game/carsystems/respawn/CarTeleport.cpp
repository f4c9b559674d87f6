/*
 * Clears a car's linear and angular velocity before placing it, so that no old motion carries over
 * to the new pose.
 */
#include "game/carsystems/respawn/CarTeleport.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/Object.h"

void TeleportCar(Object& car, const Pose& pose) {
    auto* body = car.Get<RigidBody>();
    if (!body) return car.SetPose(pose);
    body->SetVelocity({});
    body->SetAngularVelocity({});
    body->SetPose(pose);
    body->WakeUp();
}
