/*
 * Runs traffic cars on lanes in the simulated engine and checks that they queue, crash, recover
 * and appear as a player would expect. A test builds the system from a map's lanes, lets it put
 * out cars around a player, may move cars to chosen places, and then advances time and looks at
 * speeds and collisions. A component that records collisions and one that drives the player's car
 * along a lane stand in for a person watching and driving.
 */
#include "content/cars/Cars.h"
#include "content/cars/Traffic.h"
#include "content/maps/Maps.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/traffic/TrafficSystem.h"
#include "support/EngineTest.h"
#include "support/GameDriver.h"
#include "support/TestDriver.h"

namespace {

/// Notes what its object's body runs into.
struct Bumps : Component {
    // The hit is stored as text, so a failed check for an empty list prints what was struck and
    // where this object stood.
    void OnCollisionEnter(const Collision& collision) override {
        hit.push_back(fmt::format("{} at ({:.0f}, {:.0f})", collision.collider.GetObject().name,
                                  GetObject().Position().x, GetObject().Position().z));
    }

    std::vector<std::string> hit;
};

class RoadTraffic : public EngineTest {
protected:
    // The generator is shared, so without a fixed seed the traffic would depend on what had drawn
    // from it before.
    RoadTraffic() { Random::Shared().Seed(7); }

    /// One lane round a long block, whose first straight runs along z through the origin.
    TrafficSystem& BuildBlock() {
        MapLayout map;
        map.lanes = {{{}, 15.f}};
        // The straight starts at z = -120, so a distance d along the lane lies at about z = d -
        // 120: the cars entered at 10 and 60 stand behind a player at the origin, and the one
        // entered at 140 stands some 20 ahead.
        for (int z = -120; z <= 600; z += 10) map.lanes[0].points.emplace_back(0, 0, z);
        map.lanes[0].points.insert(map.lanes[0].points.end(), {{900, 0, 600}, {900, 0, -120}});
        TestDriver::BuildPad();
        return cars::BuildTraffic(map);
    }
};

TEST_F(RoadTraffic, QueuesBehindAParkedPlayerAndDrivesOnOnceHeHasGone) {
    TrafficSystem& traffic = BuildBlock();
    Object& player = scene::Instantiate(cars::DrivingForm(0));
    // The camera is turned to look back along the lane, so the arriving cars are in the player's
    // view.
    player.AddChild("Camera", {{0, 2, 0}, math::Euler(0, 180, 0)}).Add<Camera>();
    const Bumps& bumps = player.Add<Bumps>();
    traffic.carCount = 2;
    traffic.SpawnAround(player);
    // `SpawnAround` has chosen places of its own; entering the lane again puts both cars where the
    // test needs them.
    traffic.ActiveCars().at(0)->Enter(traffic.lanes[0], 10, 1);
    traffic.ActiveCars().at(1)->Enter(traffic.lanes[0], 60, 0.8f);
    RunFor(20);

    const auto queue = [&] {
        return std::ranges::count_if(traffic.ActiveCars(), [](TrafficCar* car) { return car->Speed() < 0.5f; });
    };
    EXPECT_EQ(queue(), 2);
    EXPECT_THAT(bumps.hit, testing::IsEmpty());

    player.SetPosition({-4, 0, 0});
    RunFor(5);
    EXPECT_EQ(queue(), 0);
}

TEST_F(RoadTraffic, EachFartherLookOfACarIsCoarserAndTheSameSize) {
    for (const Template& car : BuildBlock().cars) {
        Object& object = scene::NewObject(car.name);
        car.build(object);
        const MeshRenderer& renderer = *object.Get<MeshRenderer>();
        const Mesh* finer = renderer.mesh.get();
        for (const MeshRenderer::Level& level : renderer.levels) {
            ASSERT_TRUE(level.mesh);
            EXPECT_LT(level.mesh->TriangleCount(), finer->TriangleCount()) << car.name << " at " << level.distance;
            // A look that is larger or smaller than the one it takes over from jumps as it does.
            const Bounds& before = finer->GetBounds();
            // `finer` moves on with the loop, so a level is measured against the one it takes over
            // from and not against the full mesh.
            const Bounds& after = level.mesh->GetBounds();
            const Vec3 moved = glm::max(glm::abs(after.min - before.min), glm::abs(after.max - before.max));
            EXPECT_LT(std::max({moved.x, moved.y, moved.z}), 0.15f) << car.name << " at " << level.distance;
            finer = level.mesh.get();
        }
    }
}

TEST_F(RoadTraffic, ACarThatIsHitIsShovedAsideStopsAndIsRecycledOutOfSight) {
    TrafficSystem& traffic = BuildBlock();
    traffic.carCount = 1;
    Object& player = scene::Instantiate(cars::DrivingForm(0));
    player.AddChild("Camera", {{0, 2, -6}}).Add<Camera>();
    traffic.SpawnAround(player);
    TrafficCar& car = *traffic.ActiveCars().at(0);
    car.Enter(traffic.lanes[0], 140, 0.4f);
    // The player starts some 12 behind the car at a speed of 25, and 0.8 to the side, so the blow
    // is off centre.
    player.SetPosition({0.8f, 0, 8});
    player.Get<RigidBody>()->SetVelocity({0, 0, 25});

    Await("the crash", [&] { return car.HasCrashed(); }, 3);
    Step(2);
    EXPECT_GT(car.Speed(), 10);
    // Taken 5 to the side, the player no longer pushes the car. He still faces along the lane with
    // the wreck in view, so it has to stay crashed through the ten seconds below.
    player.Get<Durvane::Vehicle>()->reset({5, 0, 0}, math::kNoRotation);
    Await("the halt", [&] { return car.Speed() == 0; }, 5);
    RunFor(10);
    EXPECT_TRUE(car.HasCrashed());
    EXPECT_NEAR(car.GetObject().Position().y, 0, 0.02f);
    EXPECT_GT(car.GetObject().Up().y, 0.99f);

    // Turning round takes the wreck out of sight. The same car object is put to use again, so the
    // reference `car` still holds and its crashed state clears.
    player.SetAngles({0, 180, 0});
    Await("the recycling", [&] { return !car.HasCrashed(); }, 2);
}

TEST(TrafficMode, IsTheOnlyModeThatFillsTheRoads) {
    GameDriver game;
    for (const auto& [mode, busy] : {std::pair{"mode.traffic", true}, {"mode.solo", false}}) {
        game.Quit();
        game.StartInGarage();
        game.Drive(mode, "Baramel");
        game.RunFor(1);
        EXPECT_EQ(!scene::FindAll<TrafficCar>().empty(), busy) << mode;
    }
}

/// Drives a player's car along a lane, behind whatever traffic is in it.
struct LaneFollower : Component {
    // Both arguments are kept as references, so the lane and the traffic must outlive this
    // component.
    LaneFollower(const LanePath& lane, const TrafficSystem& traffic) : lane(lane), traffic(traffic) {}

    // Takes the lane's speed one second ahead, then lowers it for a car in the way: one 30 ahead
    // allows (30 - 12) / 2 = 9, and one 12 ahead or nearer allows 0.
    float WantedSpeed(float speed) const {
        float wanted = lane.SpeedAt(distance + speed);
        for (const TrafficCar* car : traffic.ActiveCars()) {
            const Vec3 position = car->GetObject().Position();
            const float ahead = GetObject().InverseTransformPoint(position).z;
            // The distance straight ahead serves as distance along the lane. A car more than 2.5
            // from that point of the lane is taken to be in another lane and ignored.
            if (ahead > 0 && math::Distance(position, lane.PointAt(distance + ahead)) < 2.5f)
                wanted = std::min(wanted, (ahead - 12) / 2);
        }
        return std::max(wanted, 0.f);
    }

    void OnFixedUpdate() override {
        Durvane::Vehicle& vehicle = *Get<Durvane::Vehicle>();
        // In the frame of the lane's pose, z is the progress since the last step and x the
        // distance from the middle of the lane.
        const Vec3 offset = lane.PoseAt(distance).InverseTransformPoint(GetObject().Position());
        distance += offset.z;
        worstOffset = std::max(worstOffset, std::abs(offset.x));

        const float speed = vehicle.getForwardSpeed();
        const float surplus = speed - WantedSpeed(speed);
        const Vec3 aim = GetObject().InverseTransformPoint(lane.PointAt(distance + 4 + 0.45f * speed));
        // A circle through the car and the aim point has curvature 2x / d², and times the speed
        // that is the turning rate needed. What the body does not yet turn is the lack.
        const float lack = 2 * aim.x / math::SqrLength(aim) * speed - vehicle.getBody()->AngularVelocity().y;
        // The trim adds up the lack over the steps, so a steady bend needs no lasting error. The
        // clamp stops it from winding up.
        trim = math::Clamp(trim + 0.06f * lack, -1, 1);
        // Braking needs a speed above 1, because a held brake drives the car backwards from a
        // standstill.
        vehicle.mStandardInput.setInputs(math::Clamp(-surplus / 3, 0, 0.6f), speed > 1 ? math::Clamp01(surplus / 4) : 0,
                                         trim + lack, 0, 0, false);
    }

    const LanePath& lane;
    const TrafficSystem& traffic;
    float distance = 0;
    float worstOffset = 0;
    float trim = 0;
};

class OnEveryMap : public RoadTraffic, public testing::WithParamInterface<std::string_view> {};

TEST_P(OnEveryMap, ACarFollowsTheLanesThroughTrafficForTwoMinutesAndNothingTouches) {
    TrafficSystem& traffic = cars::BuildTraffic(maps::Build(GetParam(), scene::NewObject("Map")));
    Object& player = scene::Instantiate(cars::DrivingForm(0), traffic.lanes[0].PoseAt(0));
    const auto& driver = player.Add<LaneFollower>(traffic.lanes[0], traffic);
    const auto& camera = player.AddChild("Camera", {{0, 2, -6}}).Add<Camera>();
    traffic.SpawnAround(player);
    std::vector<Bumps*> bumps{&player.Add<Bumps>()};
    // The cars are children of the traffic object once `SpawnAround` has run, so the recorders can
    // be added only after it.
    for (Object* car : traffic.GetObject().Children()) bumps.push_back(&car->Add<Bumps>());

    std::map<TrafficCar*, Vec3> lastSeen;
    int arrivals = 0;
    for (int look = 0; look < 1200; ++look) {
        RunFor(0.1);
        for (TrafficCar* car : traffic.ActiveCars()) {
            const Vec3 position = car->GetObject().Position();
            // Ten units in a tenth of a second is 100 a second, faster than a car drives, so such
            // a move is a car put down elsewhere. The exchange comes before the test of `look`, so
            // the first look fills the map without counting.
            if (math::Distance(std::exchange(lastSeen[car], position), position) < 10 || look == 0) continue;
            ++arrivals;
            const bool seen =
                math::Distance(position, player.Position()) < 200 && camera.Sees(Bounds::FromCenter(position, Vec3(2)));
            EXPECT_FALSE(seen) << "A car came out of nowhere";
        }
    }
    // These guard the checks above against passing idly: the player must have got somewhere and
    // cars must have arrived.
    EXPECT_GT(driver.distance, 1000);
    EXPECT_LT(driver.worstOffset, 1.7f);
    EXPECT_GT(arrivals, 10);
    for (const Bumps* car : bumps) EXPECT_THAT(car->hit, testing::IsEmpty()) << car->GetObject().name;
}

INSTANTIATE_TEST_SUITE_P(RoadTraffic, OnEveryMap, testing::ValuesIn(maps::kNames),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
