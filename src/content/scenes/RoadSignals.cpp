/*
 * Puts a three-lamp signal on each speed camera's post and a beacon over each fuel station, all
 * under one "Signals" object. Each of the two meshes is built once and shared, while every object
 * gets materials of its own.
 */
#include "content/scenes/RoadSignals.h"

#include "content/maps/MapLayout.h"
#include "engine/render/MeshBuilder.h"
#include "game/shell/helpers/RoadLights.h"
#include "game/shell/helpers/RotateAndBob.h"

namespace {

constexpr float kBelowCamera = 3.3f;   ///< m, which is under its sign
constexpr float kLampSpacing = 0.42f;  ///< m
constexpr float kBeaconHeight = 14.f;  ///< m
constexpr float kSignalViewDistance = 250.f;
constexpr float kBeaconViewDistance = 900.f;

/// The housing, then a slot for each lamp from the top down. It faces forward, and its back is at the origin.
MeshPtr SignalMesh() {
    MeshBuilder mesh;
    // The housing is 3.3 spacings tall, about 1.39 m, which leaves a margin around the three
    // lamps.
    mesh.Box({0, 0, 0.25f}, {0.5f, 3.3f * kLampSpacing, 0.3f});
    for (int lamp = 0; lamp < 3; ++lamp) {
        // Slot 0 is the housing. Lamp 0 goes to slot 1 at +0.42 m, lamp 1 to slot 2 at 0 and lamp
        // 2 to slot 3 at -0.42 m.
        mesh.SetSlot(lamp + 1).Sphere({0, (1 - lamp) * kLampSpacing, 0.4f}, {0.17f, 0.17f, 0.06f}, 8);
    }
    return mesh.Build();
}

MaterialPtr Lamp(Color color, std::string valueName) {
    return Material::Create({.color = color.Shaded(0.2f), .emission = color, .emissionValue = std::move(valueName)});
}

void AddSignal(Object& parent, const Object& cameraHead, const MeshPtr& mesh) {
    // Only the head's yaw is kept, so the signal stands upright even where the camera looks down
    // at the road.
    const Quat facing = math::Euler(0, math::Yaw(cameraHead.Forward()), 0);
    Object& signal = parent.AddChild("Signal", {cameraHead.Position() - math::kUp * kBelowCamera, facing});
    auto& lights = signal.Add<RoadLights>();
    lights.yellew = true;
    // The materials must follow the mesh's slots: housing, red, amber, green. The lamps take their
    // value names from the component, which is why it is added first.
    lights.material = signal.Add<MeshRenderer>(
        mesh, std::vector{Material::Create({.color = Color::Gray(0.1f)}), Lamp(Color::Hex(0xFF3020), lights.redName),
                          Lamp(Color::Hex(0xFFB020), lights.YellowName), Lamp(Color::Hex(0x30E070), lights.greenName)});
    // The single level has no mesh, so nothing is drawn beyond this distance.
    lights.material->levels = {{kSignalViewDistance, nullptr}};
    lights.material->castsShadow = false;
}

void AddBeacon(Object& parent, const Object& fuelArea, const MeshPtr& mesh) {
    constexpr Color kGreen = Color::Hex(0x3DDC84);
    const Vec3 place = fuelArea.Position();
    // The height is fixed and the area's own is not used: an area at (30, 2, -5) gets its beacon
    // at (30, 14, -5).
    Object& beacon = parent.AddChild("Fuel Beacon", {{place.x, kBeaconHeight, place.z}});
    auto& renderer =
        beacon.Add<MeshRenderer>(mesh, Material::Create({.color = kGreen, .emission = kGreen.Shaded(0.5f)}));
    renderer.levels = {{kBeaconViewDistance, nullptr}};
    renderer.castsShadow = false;
    beacon.Add<RotateAndBob>();
}

}  // namespace

void BuildRoadSignals(const MapLayout& map) {
    Object& parent = map.root->AddChild("Signals");
    const MeshPtr signal = SignalMesh();
    for (const MapLayout::SpeedCamera& camera : map.speedCameras) AddSignal(parent, *camera.head, signal);

    // Two four-sided cones share their base at the origin, one rising 1.4 m and one reaching 3 m
    // down, which makes a gem that points at the station.
    const MeshPtr beacon = MeshBuilder().Cone({}, {0, 1.4f, 0}, 1.8f, 0, 4).Cone({}, {0, -3, 0}, 1.8f, 0, 4).Build();
    for (const MapLayout::FuelStation& station : map.fuelStations) AddBeacon(parent, *station.fuelArea, beacon);
}
