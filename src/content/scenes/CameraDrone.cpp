/*
 * Assembles the drone as a template: the root carries the flight controller and the boundary
 * guard, with a visible body and a camera pivot as separate children. The body is one mesh with
 * two material slots, solid parts and see-through rotors.
 */
#include "content/scenes/CameraDrone.h"

#include "engine/audio/AudioListener.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/driverview/drone/DroneBoundaryGuard.h"
#include "game/driverview/drone/DroneController.h"

namespace {

// Used by both the controller and the guard, with the same ray length, so that they agree on what
// blocks the drone.
constexpr LayerMask kSolids{Layer::Road, Layer::Ground, Layer::Obstacle, Layer::Scenery};
constexpr float kClearance = 3.f;  ///< m; more than the camera's distance
constexpr float kArm = 0.14f;      ///< m, sideways and forwards

MeshPtr ModelBody() {
    MeshBuilder mesh;
    mesh.SetColor(Color::Hex(0xE9E6DF)).Sphere({}, {0.06f, 0.03f, 0.11f});
    mesh.SetColor(Color::Hex(0xFFB020)).Sphere({0.f, 0.014f, -0.02f}, {0.03f, 0.022f, 0.07f});
    for (const Vec3& motor : {Vec3(-kArm, 0, -kArm), Vec3(kArm, 0, -kArm), Vec3(-kArm, 0, kArm), Vec3(kArm, 0, kArm)}) {
        // Back to slot 0, since the previous motor's rotor left slot 1 selected.
        mesh.SetSlot(0).SetColor(Color::Hex(0x2A2F38)).Cylinder({}, motor, 0.01f, 6);
        mesh.Cylinder(motor + math::kDown * 0.015f, motor + math::kUp * 0.025f, 0.018f, 8);
        mesh.SetSlot(1)
            .SetColor(Color::White())
            .Cylinder(motor + math::kUp * 0.026f, motor + math::kUp * 0.028f, 0.1f, 20);
    }
    return mesh.Build();
}

void Build(Object& root) {
    const MaterialPtr shell = Material::Create({.shading = Shading::Glossy});
    const MaterialPtr rotors = Material::Create({.blend = Blend::Alpha, .color = Color::Gray(0.8f).WithAlpha(0.22f)});

    auto& controller = root.Add<DroneController>();
    controller.boundaryLayers = kSolids;
    controller.rayLength = kClearance;
    controller.maxLeanAngle = 14.f;
    controller.droneBody = root.AddChild("Body");
    // The order must match the mesh's slots: 0 is the shell, 1 the rotors.
    controller.droneBody->Add<MeshRenderer>(ModelBody(), std::vector{shell, rotors});
    controller.cameraPivot = root.AddChild("Camera Pivot");

    auto& guard = root.Add<DroneBoundaryGuard>();
    guard.boundaryLayers = kSolids;
    guard.rayLength = kClearance;

    // Hangs from the pivot and not from the body, so tilting the body alone leaves the view level.
    // It sits about 1.5 m from the drone, within the 3 m of clearance.
    Object& eye = controller.cameraPivot->AddChild("Drone Camera", {{0.f, 1.15f, -1.f}, math::Euler(24.f, 0.f, 0.f)});
    eye.Add<Camera>().fieldOfView = 65.f;
    eye.Add<AudioListener>();
}

}  // namespace

Template CameraDrone() {
    return {"Drone", Build};
}
