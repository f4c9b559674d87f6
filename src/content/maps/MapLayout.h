#pragma once

#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Pose.h"
#include "engine/math/Rect.h"

class Object;

/// The middle of one lane, as a closed loop in the direction of travel. Traffic keeps to the right.
struct TrafficLane {
    std::vector<Vec3> points;  ///< on the road surface, at most 12 m apart; the last leads back to the first
    float speed = 0.f;         ///< m/s on the straights
};

/// What a built map offers the game. Its objects carry colliders and tags but no game components.
/// Roads are level, with their surface at y = 0, and every pose here lies on that surface.
struct MapLayout {
    struct FuelStation {
        Ref<Object> fuelArea;      ///< a trigger around the pumps
        Ref<Object> respawnPoint;  ///< tagged "FuelRespawnPoint", inside `fuelArea`
        Ref<Object> tyreArea;      ///< a trigger in the tyre bay
    };

    struct SpeedCamera {
        Ref<Object> trigger;  ///< across the road, in front of the head
        Ref<Object> head;     ///< faces the oncoming cars
    };

    Ref<Object> root;
    Rect area;          ///< the x and z within which a car may drive
    bool dark = false;  ///< late enough for headlights

    float speedBonusKmh = 0.f;  ///< held for ten seconds, this speed pays `speedBonusPoints`
    float speedBonusPoints = 0.f;

    Pose player;
    Pose police;
    std::array<Pose, 4> roomSlots;
    /// The middle of an open pad for drifting, with a fuel station beside it.
    Pose arena;
    float arenaRadius = 0.f;  ///< m

    /// The first is the lane of `player`, and starts where the long straight does.
    std::vector<TrafficLane> lanes;
    std::vector<FuelStation> fuelStations;
    std::vector<SpeedCamera> speedCameras;
    std::vector<Ref<Object>> respawnPoints;  ///< tagged "RespawnPoint"
    std::vector<Ref<Object>> props;          ///< to knock down: each has a sleeping body and a collider
    std::vector<Ref<Object>> outOfBounds;    ///< triggers around and below `area`
};
