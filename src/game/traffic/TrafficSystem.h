#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/traffic/LanePath.h"
#include "game/traffic/TrafficCar.h"

/// Keeps a fixed number of cars on the lanes around the player: they come and go where that cannot be seen.
class TrafficSystem : public Component {
public:
    /// Not to be changed once traffic has begun.
    std::vector<LanePath> lanes;
    /// Each has a `TrafficCar` and a body on its root.
    std::vector<Template> cars;
    int carCount = 18;
    float nearestSpawn = 70.f;    ///< m
    float sightDistance = 240.f;  ///< m beyond which a car is too small to be noticed
    float range = 340.f;          ///< m beyond which a car is recycled
    float rangeBehind = 130.f;    ///< m, the same beside and behind the player

    /// Fills the roads around `target` and keeps them so while it lives.
    void SpawnAround(Object& target);

    /// The cars that are on the road.
    std::vector<TrafficCar*> ActiveCars() const;

private:
    struct Place {
        const LanePath* lane;
        float distance;
        Vec3 position;
    };

    void Think();
    void LookAhead();
    bool IsInSight(Vec3 position) const;
    bool IsLeftBehind(Vec3 position, float share) const;
    bool ShouldRecycle(const TrafficCar& car) const;
    void Spawn(TrafficCar& car, bool anywhere);

    Ref<Object> player;
    std::vector<Ref<TrafficCar>> pool;
    std::vector<Place> places;
    std::vector<TrafficCar::Route> routes;
};
