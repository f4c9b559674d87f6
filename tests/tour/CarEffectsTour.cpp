/*
 * Photographs a car's effects in a slide on asphalt and on sand, and its lamps at dusk. The drives
 * are steered through the on-screen controls, except that the car is put on the sand directly and
 * the last camera is turned by hand. Car looks the vehicle up through the game manager, so a drive
 * must have started first.
 */
#include "content/maps/Maps.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "game/driverview/cameras/OrbitFreeCamera.h"
#include "game/shell/session/GameManager.h"
#include "game/vehicle/Vehicle.h"
#include "tour/Tour.h"

namespace {

Durvane::Vehicle& Car() {
    return *GameManager::Instance()->car->Get<Durvane::Vehicle>();
}

void StartDrive(GameDriver& game, std::string_view map) {
    game.StartInGarage();
    game.Drive("mode.solo", map);
    game.AwaitSight("Gas");
}

/// Flicks the car one way and holds the slide with the other.
void Drift(GameDriver& game, float kmh, const char* into, const char* against) {
    // Press keeps its finger down, so the function ends with "Gas" and the opposite steering still
    // held. The picture thus catches the slide, and the caller has to release both.
    game.Press("Gas").Await("speed", [&] { return Car().getKMHSpeed() > kmh; });
    game.Press(into).Press("Handbrake").RunFor(0.45);
    game.Release("Handbrake").RunFor(0.5);
    game.Release(into).Press(against).RunFor(0.4);
}

/// Puts the car on open sand beside the road, facing along it.
void MoveOntoSand(GameDriver& game) {
    Durvane::Vehicle& car = Car();
    const Vec3 start = car.getPosition();
    const Vec3 across = car.GetObject().Right();
    // Tries spots from 30 to 198 to the car's right, in steps of 4. Each ray starts 30 above the
    // car's height and reaches 30 below it, which allows for dunes and dips.
    for (float side = 30.f; side < 200.f; side += 4.f) {
        const Vec3 above = start + across * side + Vec3(0.f, 30.f, 0.f);
        const auto ground = physics::Raycast(above, math::kDown, 60.f, {LayerMask::All().Without(Layer::Car)});
        if (!ground || ground->collider->material != maps::Sand()) continue;
        // Also wants sand 40 ahead, so that the car has room to gather speed without leaving it.
        const auto further = physics::Raycast(above + car.getForwardDir() * 40.f, math::kDown, 60.f,
                                              {LayerMask::All().Without(Layer::Car)});
        if (!further || further->collider->material != maps::Sand()) continue;
        // Dropped from slightly above the ground, then given a second to settle.
        car.reset(ground->point + Vec3(0.f, 0.4f, 0.f), car.getRotation());
        game.RunFor(1);
        return;
    }
    FAIL() << "no sand beside the road";
}

}  // namespace

TEST_P(Tour, CarEffectsOnAsphaltAndSand) {
    StartDrive(game, "AlFurousiya");
    Drift(game, 70.f, "Steer Left", "Steer Right");
    Shoot("effects-asphalt", 0.05);

    game.Release("Steer Right").Release("Gas").Press("Brake").RunFor(3);
    game.Release("Brake");
    MoveOntoSand(game);
    Drift(game, 45.f, "Steer Right", "Steer Left");
    Shoot("effects-sand", 0.05);
}

TEST_P(Tour, LampsAtDusk) {
    StartDrive(game, "City");
    game.Tap("Light - Button").Tap("LeftBlinker - Button").RunFor(0.1);
    Shoot("lamps-dusk", 0.05);

    for (int stage = 0; stage < 6; ++stage) game.Tap("Camera");
    game.RunFor(0.6);
    // The view is set relative to the car's heading, 30 degrees off it, so the picture does not
    // depend on how the road runs.
    scene::Find<OrbitFreeCamera>()->SnapToAngles(math::Yaw(Car().getForwardDir()) + 30.f, 32.f);
    game.Tap("LeftBlinker - Button").Tap("Hazard - Button").RunFor(0.1);
    Shoot("lamps-dusk-beam", 0.05);
}
