#include "game/traffic/TrafficSystem.h"

#include "engine/math/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace {

using Route = TrafficCar::Route;

constexpr float kThinkPeriod = 0.1f;   // s
constexpr float kPlaceSpacing = 15.f;  // m
constexpr float kSpawnGap = 65.f;      // m to the next car in the lane
constexpr float kCorridor = 2.1f;      // m each side of a route
constexpr float kGiveWayGap = 3.f;     // m further from a crossing than from a car
constexpr float kPatience = 8.f;       // s of standing after which a car out of sight is recycled
constexpr float kPlayerLength = 5.f;   // m
constexpr float kRouteLength = TrafficCar::kRouteStep * (std::tuple_size_v<Route> - 1);

/// How far along the route `point` is in the way; infinite when it is not.
float DistanceTo(const Route& route, Vec3 point) {
    for (size_t i = 1; i < route.size(); ++i) {
        if (math::SqrLength(point - route[i]) > math::Square(kCorridor + TrafficCar::kRouteStep)) continue;
        const Vec3 nearest = math::ClosestPointOnSegment(point, route[i - 1], route[i]);
        const float along = TrafficCar::kRouteStep * (i - 1) + math::Distance(route[i - 1], nearest);
        if (along > 0.f && math::Distance(nearest, point) < kCorridor) return along;
    }
    return math::kInfinity;
}

float DistanceToCar(const Route& route, const Object& car, float length) {
    const Vec3 half = car.Forward() * (length / 2);
    return std::min({DistanceTo(route, car.Position() - half), DistanceTo(route, car.Position()),
                     DistanceTo(route, car.Position() + half)});
}

/// How far along the route another first crosses or joins it.
float DistanceToRoute(const Route& route, const Route& other) {
    float nearest = math::kInfinity;
    for (const Vec3& point : other) nearest = std::min(nearest, DistanceTo(route, point));
    return nearest;
}

/// How far along the route a player who keeps his course is about to cut across or into it.
float DistanceToCourse(const Route& route, const Object& player) {
    constexpr float kForesight = 4.f;    // s
    constexpr float kLeastAngle = 20.f;  // degrees; nearer to parallel he is just in another lane, or behind
    const RigidBody* body = player.Get<RigidBody>();
    const Vec3 velocity = body ? math::Flatten(body->Velocity()) : math::kZero;
    Route course;
    for (size_t i = 0; i < course.size(); ++i)
        course[i] = player.Position() + velocity * (kForesight * i / course.size());
    const float angle = math::Angle(velocity, route[1] - route[0]);
    const float distance = angle > kLeastAngle ? DistanceToRoute(route, course) : math::kInfinity;
    // A car that is already in his way does better to drive on.
    return distance > kGiveWayGap ? distance - kGiveWayGap : math::kInfinity;
}

}  // namespace

void TrafficSystem::SpawnAround(Object& target) {
    player = target;
    if (!pool.empty() || cars.empty()) return;
    for (const LanePath& lane : lanes) {
        for (float distance = 0; distance < lane.Length(); distance += kPlaceSpacing)
            places.push_back({&lane, distance, lane.PointAt(distance)});
    }
    for (int i = 0; i < carCount; ++i) {
        Object& car = scene::Instantiate(cars[i % cars.size()], GetObject());
        car.SetActive(false);
        Spawn(*pool.emplace_back(car.Get<TrafficCar>()), true);
    }
    routes.resize(pool.size());
    LookAhead();
    CallEvery(0, kThinkPeriod, [this] { Think(); });
}

std::vector<TrafficCar*> TrafficSystem::ActiveCars() const {
    std::vector<TrafficCar*> active;
    std::ranges::copy_if(pool, std::back_inserter(active),
                         [](TrafficCar* car) { return car && car->IsActiveAndEnabled(); });
    return active;
}

void TrafficSystem::Think() {
    if (!player) return;
    bool spawned = false;
    for (TrafficCar* car : pool) {
        if (!car) continue;
        if (car->IsActiveAndEnabled()) {
            if (ShouldRecycle(*car)) car->GetObject().SetActive(false);
        } else if (!std::exchange(spawned, true)) {
            Spawn(*car, false);
        }
    }
    LookAhead();
}

void TrafficSystem::LookAhead() {
    const std::vector<TrafficCar*> active = ActiveCars();
    for (size_t i = 0; i < active.size(); ++i) routes[i] = active[i]->PlanRoute();
    for (size_t i = 0; i < active.size(); ++i) {
        float clear = std::min(DistanceToCar(routes[i], *player, kPlayerLength), DistanceToCourse(routes[i], *player));
        for (size_t j = 0; j < active.size(); ++j) {
            const TrafficCar& other = *active[j];
            if (i == j || math::Distance(routes[i][0], other.GetObject().Position()) > 2 * kRouteLength) continue;
            const float toCar = DistanceToCar(routes[i], other.GetObject(), other.length);
            clear = std::min(clear, toCar);
            if (math::IsFinite(toCar) || other.HasCrashed()) continue;

            // Of two cars whose routes meet, the one that is further from the place gives way.
            const float mine = DistanceToRoute(routes[i], routes[j]);
            if (math::IsFinite(mine) && std::pair(DistanceToRoute(routes[j], routes[i]), j) < std::pair(mine, i)) {
                clear = std::min(clear, mine - kGiveWayGap);
            }
        }
        active[i]->SetClearDistance(clear);
    }
}

bool TrafficSystem::IsInSight(Vec3 position) const {
    constexpr Vec3 kCarAndMargin{16.f, 6.f, 16.f};
    const Camera* camera = Camera::Main();
    return math::Distance(position, player->Position()) < sightDistance && camera &&
           camera->Sees(Bounds::FromCenter(position, kCarAndMargin));
}

bool TrafficSystem::IsLeftBehind(Vec3 position, float share) const {
    const Vec3 offset = position - player->Position();
    const float ahead = math::Dot(math::Normalize(offset), player->Forward());
    return math::Length(offset) > share * math::Remap(ahead, 0.2f, 0.85f, rangeBehind, range);
}

bool TrafficSystem::ShouldRecycle(const TrafficCar& car) const {
    const Vec3 position = car.GetObject().Position();
    return (IsLeftBehind(position, 1.f) || car.StandingTime() > kPatience) && !IsInSight(position);
}

void TrafficSystem::Spawn(TrafficCar& car, bool anywhere) {
    constexpr float kWellInRange = 0.9f;
    constexpr float kCourseWidth = 25.f;  // m
    const std::vector<TrafficCar*> active = ActiveCars();
    const auto crowds = [](const Place& place, const TrafficCar& other) {
        const Vec3 offset = other.GetObject().Position() - place.position;
        if (math::Length(offset) > kSpawnGap) return false;
        // Only a car in a parallel lane may be near.
        const Pose pose = place.lane->PoseAt(place.distance);
        return std::abs(math::Dot(offset, pose.Right())) < kCorridor ||
               std::abs(math::Dot(other.GetObject().Forward(), pose.Forward())) < 0.99f;
    };

    const Place* chosen = nullptr;
    float totalWeight = 0.f;
    for (const Place& place : places) {
        if (IsLeftBehind(place.position, kWellInRange) ||
            math::Distance(place.position, player->Position()) < nearestSpawn)
            continue;
        if (!anywhere && IsInSight(place.position)) continue;
        if (std::ranges::any_of(active, [&](const TrafficCar* other) { return crowds(place, *other); })) continue;
        // Most cars go where the player is heading, and few into side streets that he will never see.
        const float weight = 1.f / (1.f + math::Square(player->InverseTransformPoint(place.position).x / kCourseWidth));
        totalWeight += weight;
        if (Random::Shared().Range(0.f, totalWeight) <= weight) chosen = &place;
    }
    if (chosen) car.Enter(*chosen->lane, chosen->distance, Random::Shared().Range(0.82f, 1.05f));
}
