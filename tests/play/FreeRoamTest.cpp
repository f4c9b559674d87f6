#include <random>

#include <gmock/gmock.h>

#include "content/maps/MapPlan.h"
#include "content/maps/Maps.h"
#include "engine/input/InputFeed.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/modes/points/SkarvelPointManager.h"
#include "game/shell/session/GameManager.h"
#include "game/traffic/TrafficCar.h"
#include "game/traffic/TrafficSystem.h"
#include "game/vehicle/Vehicle.h"
#include "support/GameDriver.h"
#include "support/StreetDriver.h"
#include "support/StreetDriving.h"

namespace {

using maps::MapPlan;
using maps::OnGround;
using street::PlayerCar;

constexpr Vec3 kHalfCar{1.1f, 0.7f, 2.6f};
constexpr LayerMask kSolids{Layer::Obstacle, Layer::Scenery, Layer::Traffic};

/// Places off the road where a player ends up: in the sand, nose to a building, on the median and on the roof.
std::vector<Pose> PlacesOffTheRoad(const MapPlan& plan) {
    std::mt19937 random(7);
    std::vector<Pose> places;
    const auto somewhere = [&](const std::function<bool(const MapPlan::Road&)>& fits) {
        for (int tries = 0; tries < 10'000; ++tries) {
            const MapPlan::Road& road =
                plan.roads[std::uniform_int_distribution<size_t>(0, plan.roads.size() - 1)(random)];
            if (fits(road))
                return std::pair{&road,
                                 road.path->At(std::uniform_real_distribution(0.f, road.path->Length())(random))};
        }
        throw std::runtime_error("no such place on the map");
    };
    const auto isFree = [](const Pose& pose) {
        std::array<Collider*, 8> found;
        return physics::OverlapBox({pose.position + math::kUp, pose.rotation}, kHalfCar, found, {.layers = kSolids})
            .empty();
    };
    const auto any = [](const MapPlan::Road&) { return true; };
    while (places.size() < 5) {
        const auto [road, at] = somewhere(any);
        const float side = places.size() % 2 ? 1.f : -1.f;
        const Pose pose = at.PoseBeside(side * (road->HalfWidth() + 8.f));
        const auto ground = physics::Raycast(pose.position + math::kUp * 3.f, math::kDown, 6.f,
                                             {.layers = {Layer::Road, Layer::Ground}});
        if (ground && ground->collider->GetLayer() == Layer::Ground && isFree(pose)) places.push_back(pose);
    }
    while (places.size() < 10) {
        const auto [road, at] = somewhere(any);
        const Vec3 out = at.Right() * (places.size() % 2 ? 1.f : -1.f);
        const auto wall = physics::Raycast(at.position + math::kUp, out, 60.f, {.layers = Layer::Scenery});
        if (!wall) continue;
        const Pose pose{wall->point - out * 2.8f - math::kUp, math::LookRotation(out)};
        if (isFree(pose)) places.push_back(pose);
    }
    const bool hasMedian =
        std::ranges::any_of(plan.roads, [](const auto& road) { return road.median != MapPlan::Median::Paint; });
    while (places.size() < 15) {
        // Without a median, on the lawn of a roundabout or the sand beside a bend.
        const auto [road, at] =
            somewhere([&](const MapPlan::Road& road) { return !hasMedian || road.median != MapPlan::Median::Paint; });
        const Pose pose = at.PoseBeside(hasMedian ? 0.f : road->HalfWidth() + 2.f);
        places.push_back({pose.position + math::kUp * 1.2f, pose.rotation * math::Euler(0.f, 40.f, 0.f)});
    }
    while (places.size() < 20) {
        const auto [road, at] = somewhere(any);
        const Pose pose = at.PoseBeside(road->LaneOffset(0));
        places.push_back({pose.position + math::kUp * 1.5f, pose.rotation * math::Euler(0.f, 0.f, 180.f)});
    }
    return places;
}

/// Whether the car stands on the road, upright, along it and clear of everything.
testing::AssertionResult IsBackOnTheRoad(const MapPlan& plan) {
    const Durvane::Vehicle& car = PlayerCar();
    const Vec3 position = car.getPosition();
    const auto failure = [&] {
        return testing::AssertionFailure() << fmt::format("at {:.0f}, {:.0f}: ", position.x, position.z);
    };
    const auto ground =
        physics::Raycast(position + math::kUp * 2.f, math::kDown, 4.f, {.layers = {Layer::Road, Layer::Ground}});
    if (!ground || ground->collider->GetLayer() != Layer::Road) return failure() << "off the road";
    if (car.getUpDir().y < 0.95f) return failure() << "not upright";
    float nearest = math::kInfinity;
    Vec3 along;
    for (const MapPlan::Road& road : plan.roads) {
        const maps::Station station = road.path->NearestTo(OnGround(position));
        const float away = math::Distance(station.position, math::Flatten(position));
        if (away < nearest) nearest = away, along = station.forward;
    }
    if (std::abs(math::Dot(along, math::Flatten(car.getForwardDir()))) < 0.95f) return failure() << "across the road";
    std::array<Collider*, 8> found;
    const Pose body{position + math::kUp * (kHalfCar.y + 0.15f), car.GetObject().Rotation()};
    for (const Collider* solid :
         physics::OverlapBox(body, kHalfCar, found, {.layers = kSolids, .ignoredBody = car.getBody()}))
        return failure() << "touching " << solid->GetObject().name;
    return testing::AssertionSuccess();
}

/// A drive with the traffic on, as a new player takes it.
class FreeRoam : public testing::TestWithParam<std::string_view> {
protected:
    void SetUp() override { StartDrive(1); }

    /// Launches the game afresh and starts the drive. The traffic draws from the game's dice, which `seed` sets.
    void StartDrive(unsigned seed) {
        game.StartInGarage();
        Random::Shared().Seed(seed);
        game.Drive("mode.traffic", GetParam());
        game.AwaitSight("Gas");
    }

    GameDriver game;
};

TEST_P(FreeRoam, TenMinutesOfStreetDrivingByKeysGetStuckAtMostOnce) {
    // A single drive is chaotic: the least change to the cars sends it down other roads behind other traffic. So the
    // pay is judged on five drives together, their coins over their minutes, each with its own seed for the traffic
    // and the driver's turns. Each drive is held to the rest on its own.
    constexpr unsigned kSeeds[] = {1, 2, 3, 4, 5};
    constexpr double kMinutes = 10.;
    int coins = 0;
    for (const unsigned seed : kSeeds) {
        if (seed > 1) StartDrive(seed);  // the first is under way
        StreetDriver driver(game, GetParam(), seed);
        const StreetDriver::Record& drive = driver.DriveFor(kMinutes * 60.);
        const SkarvelPointManager& points = *SkarvelPointManager::Instance();
        std::printf(
            "%s, seed %u: %.1f km, %d turns, %d drifts, stuck %d, blocked %d, respawned %d; %.0f points and %.1f "
            "coins a minute, the first car in %.1f minutes\n",
            std::string(GetParam()).c_str(), seed, drive.metres / 1000.f, drive.turns, drive.drifts, drive.stuck,
            drive.blocked, drive.respawns, points.TotalPoints() / kMinutes, points.CoinsThisSession() / kMinutes,
            2'500. / (2. * points.CoinsThisSession() / kMinutes));
        EXPECT_LE(drive.stuck, 1) << "seed " << seed;
        EXPECT_GT(drive.metres, 2'500.f) << "seed " << seed;
        coins += points.CoinsThisSession();
    }
    // The results pay the coins twice, so the cheapest car, 2,500 coins, comes within 20 to 30 minutes of this.
    const double minutesToTheFirstCar = 2'500. / (2. * coins / (kMinutes * std::size(kSeeds)));
    std::printf("%s: the first car in %.1f minutes\n", std::string(GetParam()).c_str(), minutesToTheFirstCar);
    EXPECT_THAT(minutesToTheFirstCar, testing::AllOf(testing::Ge(20.), testing::Le(30.)));
}

TEST_P(FreeRoam, TheStuckCarButtonPutsTheCarOnClearRoadFromAnywhereOffIt) {
    const MapPlan plan = MapPlan::Load(GetParam());
    GameManager& session = *GameManager::Instance();
    for (const Pose& place : PlacesOffTheRoad(plan)) {
        session.ResetAndTeleportCar(place);
        game.RunFor(2.);
        session.RespawnCar();
        game.RunFor(1.5);
        EXPECT_TRUE(IsBackOnTheRoad(plan)) << "from " << place.position.x << ", " << place.position.z;
    }
}

TEST_P(FreeRoam, AFullThrottleByKeysInTheSandOrAgainstAWallDoesNotSpinAtTheLimiter) {
    const std::vector<Pose> places = PlacesOffTheRoad(MapPlan::Load(GetParam()));
    GameManager& session = *GameManager::Instance();
    const Durvane::Vehicle& car = PlayerCar();
    constexpr int kFrames = 300;  // six seconds, after the first six
    // The first five stand in the sand, the next five nose to a building.
    for (size_t place = 0; place < 10; ++place) {
        session.ResetAndTeleportCar(places[place]);
        game.RunFor(1.);
        input::feed::KeyDown(Key::W);
        game.RunFor(6.);
        int spinning = 0;  // frames of a car standing still with its driven wheels at the limiter
        for (int frame = 0; frame < kFrames; ++frame) {
            game.Step();
            if (car.getVelocitySize() * 3.6f < 5.f && car.getMaxWheelKMHSpeed(true, true) > 50.f) ++spinning;
        }
        input::feed::KeyUp(Key::W);
        // A car that drives off and into something may spin again for a moment before the gas is eased.
        EXPECT_LT(spinning, kFrames / 3) << (place < 5 ? "sand " : "wall ") << place;
    }
}

/// What a car runs onto from the rightmost lane: a sidewalk or a sand verge on the right, a planted median on the left.
struct Roadside {
    const char* what;
    std::function<bool(const MapPlan::Road&)> has;
    float side;  ///< 1 out to the right, -1 across the median
};

TEST_P(FreeRoam, KerbsAndVergesAreDrivenOverByKeysAtUpTo30) {
    const MapPlan plan = MapPlan::Load(GetParam());
    const Roadside verges[] = {
        {"sidewalk", [](const MapPlan::Road& road) { return road.edge == MapPlan::Edge::Sidewalk; }, 1.f},
        {"sand", [](const MapPlan::Road& road) { return road.edge == MapPlan::Edge::Sand; }, 1.f},
        {"median", [](const MapPlan::Road& road) { return road.median == MapPlan::Median::Planted; }, -1.f},
    };
    std::mt19937 random(3);
    GameManager& session = *GameManager::Instance();
    for (const Roadside& verge : verges) {
        std::vector<const MapPlan::Road*> roads;
        for (const MapPlan::Road& road : plan.roads) {
            if (verge.has(road)) roads.push_back(&road);
        }
        if (roads.empty()) continue;
        int crossings = 0;
        for (int tries = 0; crossings < 3 && tries < 500; ++tries) {
            const MapPlan::Road& road = *roads[random() % roads.size()];
            const maps::Station at = road.path->At(std::uniform_real_distribution(0.f, road.path->Length())(random));
            const float kmh = 10.f * static_cast<float>(crossings + 1);
            const float angle = crossings == 1 ? 30.f : 90.f;  // degrees between the road and the car
            const float start = verge.side * road.LaneOffset(road.lanes - 1);
            const float end = verge.side > 0.f ? road.HalfWidth() + 6.f : -road.InnerEdge() - 3.f;
            const Vec3 out = math::Euler(0.f, verge.side * (angle - 90.f), 0.f) * at.Right() * verge.side;
            const Pose pose{at.Beside(start) + math::kUp * 0.3f, math::LookRotation(out)};
            const float reach = std::abs(end - start) / std::sin(angle * math::kDegToRad) + 6.f;
            // Only a clear way over it: posts, lamps, buildings and traffic stop a car wherever they stand.
            std::array<Collider*, 8> found;
            const Pose way{pose.position + out * (reach / 2.f) + math::kUp, pose.rotation};
            if (!physics::OverlapBox(way, {1.6f, 0.8f, reach / 2.f + 3.f}, found, {.layers = kSolids}).empty())
                continue;
            session.ResetAndTeleportCar(pose);
            PlayerCar().getBody()->SetVelocity(out * (kmh / 3.6f));
            input::feed::KeyDown(Key::W);
            float slowFor = 0.f;
            float crossed = 0.f;
            for (double time = 0.; time < 6. && crossed < reach; time += 0.1) {
                game.RunFor(0.1);
                slowFor = PlayerCar().getKMHSpeed() < 2.f ? slowFor + 0.1f : 0.f;
                crossed = math::Dot(PlayerCar().getPosition() - pose.position, out);
                ASSERT_LT(slowFor, 2.f) << verge.what << " at " << kmh << " km/h stops the car at "
                                        << PlayerCar().getPosition().x << ", " << PlayerCar().getPosition().z;
            }
            input::feed::KeyUp(Key::W);
            EXPECT_GE(crossed, reach) << verge.what << " at " << kmh << " km/h";
            ++crossings;
        }
        EXPECT_EQ(crossings, 3) << "clear places by a " << verge.what;
    }
}

/// The drive at the end of a frame, to the bit: the player's car, the traffic as it is shown, and the points.
std::string Snapshot() {
    std::string bytes;
    const auto add = [&bytes](const auto& value) { bytes.append(reinterpret_cast<const char*>(&value), sizeof value); };
    const RigidBody& body = *PlayerCar().getBody();
    add(body.Position());
    add(body.Rotation());
    add(body.Velocity());
    add(body.AngularVelocity());
    for (const TrafficCar* other : GameManager::Instance()->trafficSystem->ActiveCars()) {
        add(other->GetObject().Position());
        add(other->GetObject().Rotation());
    }
    const SkarvelPointManager& points = *SkarvelPointManager::Instance();
    add(points.TotalPoints());
    add(points.CurrentComboPoints());
    return bytes;
}

TEST(StreetDrive, TheSameSeedDrivesTheSameToTheBit) {
    // Recorded runs and the pay test rely on it. The second drive starts later in game time than the first, and on
    // another reading of the clock; neither may show in the cars or the points.
    constexpr std::string_view kMap = "OthaimAlSali";
    constexpr unsigned kSeed = 3;
    constexpr double kSeconds = 30.;
    GameDriver game;
    std::vector<std::string> drives[2];
    for (std::vector<std::string>& frames : drives) {
        game.StartInGarage();
        Random::Shared().Seed(kSeed);
        game.Drive("mode.traffic", kMap);
        game.AwaitSight("Gas");
        StreetDriver(game, kMap, kSeed).DriveFor(kSeconds, [&frames] { frames.push_back(Snapshot()); });
    }
    ASSERT_EQ(drives[0].size(), drives[1].size());
    ASSERT_GT(SkarvelPointManager::Instance()->TotalPoints(), 0);
    const auto parted = std::ranges::mismatch(drives[0], drives[1]).in1 - drives[0].begin();
    EXPECT_EQ(parted, std::ssize(drives[0])) << "the drives part in frame " << parted;
}

INSTANTIATE_TEST_SUITE_P(, FreeRoam, testing::ValuesIn(maps::kNames),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
