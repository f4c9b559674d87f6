/*
 * After the car has moved, counts the wheels in contact and passes a changed count to the fade
 * component, then casts a ray down from the parent car and lays this object on the point it hits.
 * Without a hit the renderer is off and the last pose stays.
 */
#include "game/carsystems/visuals/GroundShadow.h"

#include "engine/math/Rotation.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/carsystems/visuals/CarShadow.h"
#include "game/vehicle/Vehicle.h"

void GroundShadow::OnCreate() {
    fade = Get<CarShadow>();
    if (const Object* car = GetObject().Parent()) vehicle = car->Get<Durvane::Vehicle>();
}

void GroundShadow::CountTyres() {
    if (!fade || !vehicle) return;
    int down = 0;
    for (const Durvane::Axle& axle : vehicle->mAxleList)
        down += axle.mWheelLeft.hasContact() + axle.mWheelRight.hasContact();
    // The stored count starts at -1, so the first one is passed on even if it is 0.
    if (down == tyresDown) return;
    // A count that arrives while the patch fades is tried again on the next frame.
    if (fade->IsFading()) return;
    tyresDown = down;
    fade->UpdateCarShadow(down);
}

void GroundShadow::OnLateUpdate() {
    CountTyres();
    constexpr float kStartHeight = 0.6f;  // m
    const Object& car = *GetObject().Parent();
    // Starting above the car's origin lets the ray find ground level with it or slightly higher.
    // With the default reach the ray is 0.6 + 3 = 3.6 m long.
    const auto ground = physics::Raycast(car.Position() + math::kUp * kStartHeight, math::kDown, kStartHeight + reach,
                                         {.layers = {Layer::Road, Layer::Ground}});
    if (auto* renderer = Get<MeshRenderer>()) renderer->SetEnabled(ground.has_value());
    // Projecting the car's forward axis onto the ground plane keeps its heading while the patch
    // tilts with the slope.
    if (ground)
        GetObject().SetPose(
            {ground->point, math::LookRotation(math::ProjectOnPlane(car.Forward(), ground->normal), ground->normal)});
}
