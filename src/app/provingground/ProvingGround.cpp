/*
 * Assembles the test scenes from components and registers their builders with the content
 * catalogue. Each builder calls BuildBasics, which resets the time scale, the volume and the room
 * connection left by the scene before, and returns a panel whose chase camera the builder can aim
 * or hand to a CarManager. The circuit builder also gives the panel its spline and minimap. The
 * network scene places no car itself: it hands the rooms client a pool that makes cars by name.
 */
#include "app/provingground/ProvingGround.h"

#include "app/provingground/Grounds.h"
#include "app/provingground/ProvingGroundPanel.h"
#include "app/provingground/samples/BikeHelper.h"
#include "app/provingground/samples/BikeHelper2.h"
#include "app/provingground/samples/CarManager.h"
#include "app/provingground/samples/ForceFeedback.h"
#include "app/provingground/samples/JoystickVibration.h"
#include "app/provingground/samples/MyDebug.h"
#include "app/provingground/samples/NetworkSample.h"
#include "app/provingground/samples/RewindReplay.h"
#include "app/provingground/samples/RuntimeSample.h"
#include "content/cars/CarSetup.h"
#include "content/cars/Cars.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/ContentCatalogue.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/driverview/cameras/OrbitCamera.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/track/AIController.h"
#include "game/vehicle/track/MinimapTool.h"
#include "game/vehicle/track/SplineTool.h"
#include "game/vehicle/track/Statistics.h"
#include "net/rooms/TemplatePool.h"
#include "net/rooms/View.h"

namespace provingground {
namespace {

using namespace Durvane;

// The lobby asks for this name and the pool compares against it, so both have to use the same
// constant.
constexpr const char* kNetworkCar = "hbFwdNetwork";
constexpr int kMinimapPixels = 256;

/// The pad, the chase camera and the panel, which every scene has.
ProvingGroundPanel& BuildBasics() {
    // The last scene may have been frozen by the rewind, or been in a room.
    Time::SetScale(1.f);
    audio::SetMasterVolume(1.f);
    rooms::Client::Get().Disconnect();
    grounds::BuildPad();

    Object& camera = scene::NewObject("Camera", {{-32.f, 4.f, -12.f}});
    camera.Add<Camera>();
    camera.Add<AudioListener>();
    auto& panel = scene::NewObject("Panel").Add<ProvingGroundPanel>();
    panel.chaseCamera = camera.Add<OrbitCamera>();
    return panel;
}

// Makes a car listen to the input axes. Where a CarManager runs, its setActive() then decides
// which of these cars has its input enabled.
void DriveByKeys(Vehicle& car) {
    car.mStandardInput.setReadInputs(true);
    car.mStandardInput.mHandbrakeAxis = "Jump";
}

// Even the player's car carries an AIController, inactive at first, because CarManager offers its
// AI toggle for cars that have one.
Vehicle& AddRacer(int model, Vec3 position, SplineTool& spline, bool byAi) {
    Object& car = scene::Instantiate(cars::DrivingForm(model), {position});
    auto& ai = car.Add<AIController>();
    ai.Active = byAi;
    ai.Spline = spline;
    ai.SpeedCurve = {{0, 130}, {15, 80}, {45, 50}, {90, 35}};
    car.Add<Statistics>().Spline = spline;
    car.Add<MyDebug>();
    DriveByKeys(*car.Get<Vehicle>());
    return *car.Get<Vehicle>();
}

Camera& BuildMinimap(SplineTool& spline, std::vector<Ref<Vehicle>> racers) {
    // This is the middle of the circuit's knots: x runs from 0 to 190 and z from -180 to 220,
    // which gives 95 and 20. The pitch of 90 degrees makes the camera look straight down.
    Object& map = scene::NewObject("Minimap", {{95.f, 300.f, 20.f}, math::Euler(90.f, 0.f, 0.f)});
    map.layer = Layer::Preview;
    map.Add<LineRenderer>();
    auto& tool = map.Add<MinimapTool>();
    tool.Spline = spline;
    tool.LineWidth = 8.f;
    tool.VehicleList = std::move(racers);

    auto& camera = map.Add<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 230.f;
    // The map object and the markers are on this layer, so the map shows them without the pad, the
    // road or the cars' bodies.
    camera.layers = Layer::Preview;
    camera.target = Texture::CreateTarget(kMinimapPixels, kMinimapPixels);
    return camera;
}

// CarManager looks for the MeshRenderer on the marker object itself to colour it, so the renderer
// must not move to a child.
void BuildMarker(Object& marker) {
    marker.layer = Layer::Preview;
    const MeshPtr quad =
        MeshBuilder().Quad({-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}).Build();
    // Without lighting and fog the marker keeps its plain colour, although the map camera is 300 m
    // up.
    marker.Add<MeshRenderer>(quad, Material::Create({.shading = Shading::Unlit, .fog = false})).castsShadow = false;
}

void BuildCircuitScene() {
    ProvingGroundPanel& panel = BuildBasics();
    SplineTool& spline = grounds::BuildCircuit();
    // The racers stand 8 m apart, by turns left and right of the centre line. The circuit sets off
    // along z, so the player starts last.
    Vehicle& player = AddRacer(0, {-2.5f, 0.f, 2.f}, spline, false);
    player.GetObject().Add<ForceFeedback>();
    player.GetObject().Add<JoystickVibration>();
    const std::vector<Ref<Vehicle>> racers{player, AddRacer(4, {2.5f, 0.f, 10.f}, spline, true),
                                           AddRacer(10, {-2.5f, 0.f, 18.f}, spline, true)};

    Object& race = scene::NewObject("Race");
    race.Add<RewindReplay>().VehicleList = racers;
    auto& manager = race.Add<CarManager>();
    manager.VehicleList = {{"Player", racers[0]}, {"Sports", racers[1]}, {"Pickup", racers[2]}};
    manager.ShowRankings = true;
    manager.CountDown = 3.f;
    manager.Camera = panel.chaseCamera;
    manager.Spline = panel.spline = spline;
    // The map gets its own copy of the list, which keeps this order when CarManager sorts its
    // entries by rank.
    panel.minimap = BuildMinimap(spline, racers);
}

void BuildRuntimeCarScene() {
    Object& car = scene::NewObject("Runtime car");
    auto& sample = car.Add<RuntimeSample>();
    sample.bodyMaterial = grounds::Grey();
    sample.wheelMaterial = grounds::Checker();
    // The camera takes a plain object as its target, so it can follow this one although the
    // builder itself adds no vehicle to it.
    BuildBasics().chaseCamera->SetTarget(&car);
}

/// Each of its two wheels is a pair, side by side.
template <class Helper>
Vehicle& AddBike(Vec3 position, Color paint) {
    Object& bike = scene::NewObject("Bike", {position});
    const Vec3 center(0.f, 0.75f, 0.f);
    const Vec3 size(0.25f, 0.45f, 1.5f);
    bike.Add<BoxCollider>(size, center);
    bike.Add<MeshRenderer>(MeshBuilder().Box(center, size).Build(), Material::Create({.color = paint}));

    // A tyre is 8 cm wide and sits 4 cm off the middle, so the two of a pair meet at x = 0 and
    // look like one wheel of 16 cm.
    const MeshPtr tyre = MeshBuilder().Cylinder({-0.04f, 0, 0}, {0.04f, 0, 0}, kStandardWheelRadius).Build();
    const MaterialPtr rubber = Material::Create({.color = Color::Gray(0.12f)});
    for (const char* name : {"0LWheel", "0RWheel", "1LWheel", "1RWheel"}) {
        // The name gives the place: its first character picks the axle, with 0 in front, and its
        // second the side. "1RWheel" lands at x = 0.04 and z = -0.75.
        const Vec3 place(name[1] == 'L' ? -0.04f : 0.04f, kStandardWheelRadius, name[0] == '0' ? 0.75f : -0.75f);
        bike.AddChild(name, {place}).Add<MeshRenderer>(tyre, rubber);
    }
    Vehicle& vehicle = FitCarSetup(bike, "bike");
    DriveByKeys(vehicle);
    // The helper looks for the Vehicle on its own object and does nothing without one.
    bike.Add<Helper>();
    return vehicle;
}

void BuildBikesScene() {
    auto& manager = scene::NewObject("Bikes").Add<CarManager>();
    manager.Camera = BuildBasics().chaseCamera;
    // The bikes differ in helper, place and paint but share one setup, so switching cars compares
    // the two ways of balancing.
    manager.VehicleList = {{.Vehicle = AddBike<BikeHelper2>({-1.5f, 0.f, 0.f}, Color::Hex(0xFFB020))},
                           {.Vehicle = AddBike<BikeHelper>({1.5f, 0.f, 0.f}, Color::Hex(0x2F7DD8))}};
}

/// Gives every player in the test room the starter car, and the local one the camera and the keys.
class NetworkCars : public rooms::TemplatePool {
public:
    Object* Instantiate(const std::string& name, const Pose& pose) override {
        // Null tells the caller that this pool does not know the name.
        if (name != kNetworkCar) return nullptr;
        Object& car = scene::Instantiate(cars::DrivingForm(0), pose);
        auto* view = car.Get<rooms::View>();
        // The view learns its owner only after this call.
        view->CallAfter(0., [view] {
            // Without this test one set of keys would drive every player's car, and the camera
            // would go to whichever car came last.
            if (!view->IsMine()) return;
            DriveByKeys(*view->Get<Vehicle>());
            scene::Find<OrbitCamera>()->SetTarget(&view->GetObject());
        });
        return &car;
    }

    void Destroy(Object& object) override { object.Destroy(); }
};

void BuildNetworkScene() {
    BuildBasics();
    // The pool has to be in place before the first car is asked for, since it is what turns the
    // name into an object.
    rooms::Client::Get().pool = std::make_shared<NetworkCars>();
    scene::NewObject("Lobby").Add<NetworkSample>().VehiclePrefabName = kNetworkCar;
}

}  // namespace

void RegisterContent() {
    // Builders and kScenes are paired by index and the loop runs over kScenes, so a key added
    // there needs its builder at the same place here; a missing one would be read past the end of
    // this array.
    constexpr std::array kBuilders{BuildCircuitScene, BuildRuntimeCarScene, BuildBikesScene, BuildNetworkScene};
    ContentCatalogue& catalogue = ContentCatalogue::Get();
    catalogue.AddTemplate({MinimapTool::kMarker, BuildMarker});
    for (size_t index = 0; index < kScenes.size(); ++index) catalogue.AddScene(kScenes[index], kBuilders[index]);
}

}  // namespace provingground
