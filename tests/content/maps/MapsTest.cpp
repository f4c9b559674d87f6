/*
 * Builds each named map into a scene and examines the result mostly through physics queries. One
 * test gathers the poses where cars start, return or drive and stands a car-sized box at each; the
 * other checks distances, triggers, ground and props. The map is a member of the fixture, so each
 * test builds its own.
 */
#include "content/maps/Maps.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Physics.h"
#include "support/EngineTest.h"

namespace {

// Half the size along each axis: the box is 2.2 m wide, 1.4 m high and 5.2 m long.
constexpr Vec3 kHalfCar{1.1f, 0.7f, 2.6f};

class EveryMap : public EngineTest, public testing::WithParamInterface<std::string_view> {
protected:
    /// Whether a car that stands at `pose` is on level asphalt and touches nothing fixed or forbidden.
    static testing::AssertionResult IsClearRoad(const Pose& pose) {
        const auto failure = [&] {
            return testing::AssertionFailure() << fmt::format("at {:.0f}, {:.0f}: ", pose.position.x, pose.position.z);
        };
        // The ray runs from 2 m above the pose to 2 m below it and sees both layers, so ground
        // that covers the asphalt counts as no road.
        const auto ground =
            physics::Raycast(pose.position + math::kUp * 2.f, math::kDown, 4.f, {{Layer::Road, Layer::Ground}});
        if (!ground || ground->collider->GetLayer() != Layer::Road) return failure() << "no road";
        if (std::abs(ground->point.y) > 0.01f) return failure() << "a kerb";

        std::array<Collider*, 8> buffer;
        // Raised by 0.15 m beyond half its height, the box spans 0.15 to 1.55 m above the pose and
        // does not touch the road it stands on.
        const Pose body{pose.position + math::kUp * (kHalfCar.y + 0.15f), pose.rotation};
        for (const Collider* found : physics::OverlapBox(body, kHalfCar, buffer, {.triggers = true})) {
            const Object& object = found->GetObject();
            // Anything solid is in the way, but of the triggers only this one is, so a car may
            // stand in a fuel area.
            if (!found->IsTrigger() || object.name == "Out Of Bounds") return failure() << object.name;
        }
        return testing::AssertionSuccess();
    }

    static bool IsInside(Vec3 point, const Object& trigger) {
        std::array<Collider*, 8> buffer;
        return std::ranges::count(physics::OverlapSphere(point, 0.1f, buffer, {Layer::Trigger, true}),
                                  trigger.Get<Collider>()) > 0;
    }

    MapLayout map = maps::Build(GetParam(), scene::NewObject("Scene"));
};

TEST_P(EveryMap, SpawnsRespawnsAndLanesAreOnClearRoad) {
    std::vector<Pose> poses{map.player, map.police};
    poses.insert(poses.end(), map.roomSlots.begin(), map.roomSlots.end());
    for (const char* tag : {"RespawnPoint", "FuelRespawnPoint"}) {
        for (const Object* point : scene::FindAllWithTag(tag)) poses.push_back(point->WorldPose());
    }
    EXPECT_GT(poses.size(), 100u);
    for (const TrafficLane& lane : map.lanes) {
        for (size_t i = 0; i < lane.points.size(); ++i) {
            // The remainder closes the lane into a loop: the step from the last point leads to the
            // first.
            const Vec3 step = lane.points[(i + 1) % lane.points.size()] - lane.points[i];
            ASSERT_LE(math::Length(step), 12.f);
            // With steps of at most 12 m, every second point leaves no more than 24 m between
            // checked poses.
            if (i % 2 == 0) poses.push_back({lane.points[i], math::LookRotation(step)});
        }
    }
    for (const Pose& pose : poses) ASSERT_TRUE(IsClearRoad(pose));
}

TEST_P(EveryMap, OffersWhatTheRulesNeed) {
    const std::vector<Vec3>& lane = map.lanes.at(0).points;
    // The straight ends at the first point that lies behind the start or more than 30 m to its
    // side.
    const auto straightEnd = std::ranges::find_if(
        lane, [&](Vec3 point) { return point.z < lane[0].z || std::abs(point.x - lane[0].x) > 30.f; });
    EXPECT_GE(math::Distance(lane[0], *straightEnd), 2000.f);
    EXPECT_NEAR(map.player.position.x, lane[0].x, 0.1f);

    EXPECT_TRUE(std::ranges::any_of(lane, [&](Vec3 point) {
        // The safe areas of the tire challenge: points there count three times.
        return std::ranges::all_of(map.fuelStations, [&](const auto& station) {
            return math::Distance(point, station.fuelArea->Position()) > 1000.f &&
                   math::Distance(point, station.tyreArea->Position()) > 1000.f;
        });
    }));
    ASSERT_FALSE(map.fuelStations.empty());
    for (const auto& station : map.fuelStations)
        EXPECT_TRUE(IsInside(station.respawnPoint->Position() + math::kUp, *station.fuelArea));

    ASSERT_FALSE(map.speedCameras.empty());
    for (const auto& camera : map.speedCameras) {
        // A dot product above 0.8 means the head aims within about 37 degrees of its trigger.
        EXPECT_GT(
            math::Dot(camera.head->Forward(), math::Normalize(camera.trigger->Position() - camera.head->Position())),
            0.8f);
    }

    // Points 20 m past the area's far edges and one 20 m below the map must each lie in some zone.
    const Vec2 beyond = map.area.Max() + 20.f;
    for (const Vec3& lost :
         {Vec3(beyond.x, 1, 0), Vec3(0, 1, beyond.y), Vec3(beyond.x, 1, beyond.y), Vec3(0, -20, 0)}) {
        EXPECT_TRUE(std::ranges::any_of(map.outOfBounds, [&](const Object* zone) { return IsInside(lost, *zone); }));
    }
    for (float share = 0.f; share <= 1.f; share += 0.01f) {
        const Vec2 point = map.area.PointAt(Vec2(share));
        // From 200 m up, the ray reaches 1 m below zero.
        ASSERT_TRUE(physics::Raycast({point.x, 200.f, point.y}, math::kDown, 201.f, {Layer::Ground}));
    }

    // Gives badly placed props time to fall or be pushed out before their heights are read.
    RunFor(0.5);
    ASSERT_FALSE(map.props.empty());
    for (const Object* prop : map.props) EXPECT_NEAR(prop->Position().y, 0.f, 0.02f);
}

// The map's name becomes part of the test's name, where GoogleTest accepts only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(, EveryMap, testing::ValuesIn(maps::kNames),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
