/*
 * Builds each map in turn and pictures it from behind a car's place at the start and on two roads,
 * at a fuel station and from high above. The places come from the layout that the build returns,
 * so the same test fits every map.
 */
#include "content/maps/Maps.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Quality.h"
#include "support/EngineTest.h"

namespace {

/// The maps look the same in both languages, so this tour runs once for each map.
class MapTour : public EngineTest, public testing::WithParamInterface<std::string_view> {
protected:
    // The direction runs from the eye to the target, so the two points must differ.
    void Shoot(std::string_view place, Vec3 eye, Vec3 target) {
        camera.GetObject().SetPose({eye, math::LookRotation(target - eye)});
        Screenshot(fmt::format("map-{}-{}", GetParam(), place));
    }

    // The eye is 6 behind the car and 2.3 up, looking at a point 4 ahead of it, all in the car's
    // own frame.
    void ShootChase(std::string_view place, const Pose& car) {
        Shoot(place, car.TransformPoint({0.f, 2.3f, -6.f}), car.TransformPoint({0.f, 1.2f, 4.f}));
    }

    // Picks a point by its share of the list, not by distance: of 10 points, 0.6 gives index 6,
    // facing point 7. The point after the chosen one must exist, so a share of 1 is out of range.
    static Pose OnLane(const TrafficLane& lane, float share) {
        const auto index = static_cast<size_t>(share * lane.points.size());
        return {lane.points[index], math::LookRotation(lane.points[index + 1] - lane.points[index])};
    }

    Camera& camera = scene::NewObject("Camera").Add<Camera>();
};

TEST_P(MapTour, FromTheRoadAndFromAbove) {
    const MapLayout map = maps::Build(GetParam(), scene::NewObject("Scene"));
    ShootChase("start", map.player);
    ShootChase("main-road", OnLane(map.lanes.front(), 0.6f));
    ShootChase("side-road", OnLane(map.lanes.back(), 0.3f));
    const Object& station = *map.fuelStations[0].fuelArea;
    Shoot("fuel", station.TransformPoint({40.f, 3.f, -30.f}), station.TransformPoint({10.f, 3.f, 0.f}));

    // Both changes come after the pictures near the ground, which keep the former settings. A
    // farther near plane gives distant surfaces more depth precision.
    camera.nearPlane = 2.f;
    Quality::Current().level = 3;
    Shoot("above", map.player.TransformPoint({-110.f, 110.f, -190.f}), map.player.TransformPoint({30.f, 0.f, 150.f}));
}

INSTANTIATE_TEST_SUITE_P(, MapTour, testing::ValuesIn(maps::kNames),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
