#include <gmock/gmock.h>

#include "content/maps/MapPlan.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "game/modes/points/SkarvelPointManager.h"
#include "game/modes/props/PropKnockdown.h"
#include "game/modes/speedcamera/CameraFlasher.h"
#include "game/shell/session/GameManager.h"
#include "game/traffic/TrafficSystem.h"
#include "game/vehicle/Vehicle.h"
#include "support/GameDriver.h"
#include "support/LogWatcher.h"
#include "support/StreetDriving.h"

namespace {

using EnvironmentProps::PropKnockdown;

using street::CircleDrift;
using street::DriveInto;
using street::kLotEntry;
using street::PlayerCar;

constexpr float kPastSpeedCamera = 200.f;

SkarvelPointManager& Points() {
    return *SkarvelPointManager::Instance();
}

void StartDrive(GameDriver& game, const char* mode) {
    game.StartInGarage();
    game.Drive(mode, "OthaimAlSali");
    game.AwaitSight("Gas");
}

/// A traffic car to overtake, and the side of it whose lane is clear.
struct Overtaking {
    Ref<TrafficCar> car;
    float side = 0.f;  ///< +1 to its right, -1 to its left
};

/// m between the two cars' middles, side by side: each in the middle of its lane.
constexpr float kPassOffset = maps::MapPlan::Road::kLaneWidth;
constexpr float kStartBehind = 10.f;  ///< m

/// Whether the player's car can run along this line, on the road, with nothing in its way.
bool IsClearLine(const Pose& from, float side, float length) {
    std::array<Collider*, 8> found{};
    for (float ahead = -kStartBehind - 5.f; ahead < length; ahead += 2.f) {
        const Vec3 spot = from.TransformPoint({side * kPassOffset, 0.f, ahead});
        const auto ground =
            physics::Raycast(spot + math::kUp * 3.f, math::kDown, 6.f, {.layers = {Layer::Road, Layer::Ground}});
        if (!ground || ground->collider->GetLayer() != Layer::Road) return false;
        const LayerMask solids{Layer::Traffic, Layer::Obstacle, Layer::Scenery};
        if (!physics::OverlapSphere(spot + math::kUp, 1.6f, found, {.layers = solids}).empty()) return false;
    }
    return true;
}

/// A car on a straight stretch, slower than the player by a good margin, with a free lane beside it.
std::optional<Overtaking> FindCarToOvertake(float playerSpeed) {
    for (TrafficCar* car : GameManager::Instance()->trafficSystem->ActiveCars()) {
        if (car->HasCrashed() || car->Speed() < 3.f || car->Speed() > playerSpeed - 8.f) continue;
        const TrafficCar::Route route = car->PlanRoute();
        const Vec3 first = math::Normalize(route[1] - route[0]);
        const Vec3 last = math::Normalize(route.back() - route[route.size() - 2]);
        if (math::Dot(first, last) < 0.999f) continue;
        for (const float side : {-1.f, 1.f}) {
            if (IsClearLine(car->GetObject().WorldPose(), side, 60.f)) return Overtaking{car, side};
        }
    }
    return std::nullopt;
}

std::vector<PropKnockdown*> FallenProps() {
    std::vector<PropKnockdown*> fallen = scene::FindAll<PropKnockdown>();
    std::erase_if(fallen, [](const PropKnockdown* prop) { return prop->GetState() == PropKnockdown::State::Idle; });
    return fallen;
}

TEST(StreetScoring, DriftingByKeysOnAMapMakesThePointsClimb) {
    GameDriver game;
    StartDrive(game, "mode.solo");
    DriveInto(game, kLotEntry);
    CircleDrift(game, 3.0);
    // The cones at the lot's edge went flying, and a collision costs the combo and 20 s of points.
    const std::vector<PropKnockdown*> fallen = FallenProps();
    ASSERT_FALSE(fallen.empty());
    const Ref<PropKnockdown> cone = *fallen.front();
    EXPECT_TRUE(Points().IsCrashCooldownActive());
    EXPECT_EQ(Points().TotalPoints(), 0);

    CircleDrift(game, 20.0);
    EXPECT_EQ(cone->GetState(), PropKnockdown::State::Idle);
    const int before = Points().TotalPoints();
    CircleDrift(game, 60.0);
    input::feed::KeyUp(Key::D);
    game.RunFor(2.0);
    const int perMinute = Points().TotalPoints() - before;
    EXPECT_GT(perMinute, 1500);
    EXPECT_EQ(game.TextOf("mainCounterText"), std::to_string(Points().TotalPoints()));
    EXPECT_EQ(Points().CoinsThisSession(), static_cast<int>(Points().TotalPoints() / Points().pointsPerCoin));
    std::printf("A minute of circling: %d points, %d coins, %d XP so far\n", perMinute, Points().CoinsThisSession(),
                Points().XPThisSession());
}

TEST(StreetScoring, ASpeedCameraFlashesAndPaysForTheSpeed) {
    GameDriver game;
    StartDrive(game, "mode.solo");
    DriveInto(game, kPastSpeedCamera);
    EXPECT_EQ(LogWatcher::Count("[SpeedCamera] Conditions passed. FLASH!"), 1);
    EXPECT_GE(Points().TotalPoints(), 50);
    EXPECT_TRUE(game.TextOf("Bonus Popup").starts_with("SpeedoMeter Bouns"));
}

TEST(StreetScoring, OvertakingATrafficCarCloseAtSpeedIsANearMiss) {
    GameDriver game;
    StartDrive(game, "mode.traffic");
    input::feed::KeyDown(Key::W);
    game.Await("a running start", [] { return PlayerCar().getKMHSpeed() > 80.f; });
    std::optional<Overtaking> pass;
    game.Await("a car to overtake",
               [&] { return (pass = FindCarToOvertake(PlayerCar().getForwardSpeed())).has_value(); });
    ASSERT_FALSE(Points().IsCrashCooldownActive());

    // Keys cannot hold a line to a metre, so the car, as fast as it was, is put into the middle of the lane beside the
    // other: an ordinary overtake, not a scrape.
    const Pose behind = pass->car->GetObject().WorldPose() * Pose{{pass->side * kPassOffset, 0.f, -kStartBehind}};
    RigidBody& body = *PlayerCar().getBody();
    const float speed = PlayerCar().getForwardSpeed();
    body.SetPose(behind);
    body.SetVelocity(behind.Forward() * speed);
    body.SetAngularVelocity({});
    int earned = 0;
    Points().OnNearMiss.Add(Points(), [&](int points) { earned = points; });
    game.Await("a near miss", [&] { return earned > 0; }, 4);

    EXPECT_THAT(earned, testing::AnyOf(50, 100, 250));
    EXPECT_FALSE(Points().IsCrashCooldownActive());
    EXPECT_EQ(Points().TotalPoints(), earned);
    EXPECT_EQ(game.TextOf("Bonus Popup"), "+" + std::to_string(earned));
    input::feed::KeyUp(Key::W);
}

}  // namespace
