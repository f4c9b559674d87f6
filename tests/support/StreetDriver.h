#pragma once

#include <deque>
#include <functional>
#include <random>
#include <string_view>
#include <vector>

#include "content/maps/MapPlan.h"

class GameDriver;

/// Drives the player's car about a map by keys alone, as a player out for a drive does: along the roads on the right,
/// turning at some junctions, drifting through the corners and braking for the traffic ahead. A car that stops against
/// something backs out; one on its roof or lost is put back with the stuck-car button.
class StreetDriver {
public:
    struct Record {
        double seconds = 0.;
        float metres = 0.f;
        int stuck = 0;    ///< times under 2 km/h with the gas held for 2 s
        int blocked = 0;  ///< times it stopped with something solid in its way, and backed off
        int respawns = 0;
        int turns = 0;   ///< junctions at which it left the road it was on
        int drifts = 0;  ///< corners thrown sideways with the handbrake
    };

    /// The drive must be under way on `map`, with the controls shown.
    StreetDriver(GameDriver& game, std::string_view map, unsigned seed = 1);

    /// Drives on for `seconds` of game time, then lets go of every key. Calls `eachFrame`, if given, after every frame.
    const Record& DriveFor(double seconds, const std::function<void()>& eachFrame = {});
    const Record& Result() const { return record; }

private:
    /// Where one road meets another: the distances along each.
    struct Junction {
        float at = 0.f;
        int other = 0;
        float otherAt = 0.f;
    };

    /// A point of the way ahead, in the middle of the lane.
    struct Waypoint {
        Vec2 point;
        float speed = 0.f;  ///< m/s at most, as at a junction
    };

    void FindJunctions();
    /// Starts the way ahead from the road nearest to the car, in the direction it faces.
    void PlanFromCar(bool sameRoad = false);
    void Extend();
    void AddWaypoint(Vec2 point, float speed = math::kInfinity);
    bool TakeJunction(float from, float to);
    /// To the right of the middle, in the direction of travel.
    float LaneOffset() const;
    Vec2 LanePoint(float at) const;
    /// Whether the road ends in that direction without meeting another.
    bool IsDeadEnd(int index, float way) const;
    /// Metres along the way ahead to the next junction.
    float JunctionAhead() const;

    void Decide(double dt);
    float SpeedToKeep() const;
    /// How fast it may go behind the traffic in the lane `offset` metres to the right of the way.
    float TrafficSpeed(float speed, float offset) const;
    /// Whether a lane `side` metres to the right of the car is clear beside and ahead of it.
    bool LaneIsFree(float side) const;
    /// Slow enough to stop before what stands in the car's way.
    float ClearSpeed(float speed) const;
    /// Overtakes a car that holds it up, and keeps right again afterwards.
    void ChooseLane(bool heldUp, float speed, double dt);
    void Respawn();
    void SetKeys(bool gas, bool brake, int steer, bool handbrake);

    GameDriver& game;
    maps::MapPlan plan;
    std::vector<std::vector<Junction>> junctions;
    std::mt19937 random;
    Record record;

    // The way ahead, and the road along which it is being laid.
    std::deque<Waypoint> route;
    int road = 0;
    float distance = 0.f;
    float direction = 1.f;
    float joinedAt = -1000.f;  ///< where the way came onto `road`
    int turning = 0;           ///< waypoints still to lay at a junction's speed
    float shift = 0.f;         ///< m to the right of the way, in another lane than the rightmost

    // What the driver is doing.
    double stuckFor = 0.;
    double reversingFor = 0.;
    double lastRecovery = -100.;
    double lastBlocked = -100.;
    double progressSince = 0.;
    Vec2 progressFrom;
    double upsideDownFor = 0.;
    double handbrakeFor = 0.;
    double driftCooldown = 0.;
    double heldUpFor = 0.;
    double blockedFor = 0.;
    double overtakingFor = 0.;
    bool gasHeld = false;
    Vec3 lastPosition;
};
