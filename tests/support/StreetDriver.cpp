/*
 * Drives the player's car through a map's streets by holding and releasing keys, as a player
 * would. A route of waypoints is kept ahead of the car: Extend lengthens it along the current road
 * and TakeJunction moves it onto another. Ten times a second of game time, Decide drops what lies
 * behind, steers at a point ahead and takes the lowest of the speeds that the road, the traffic
 * and solid things allow. The state of `road`, `direction` and `distance` belongs to the far end
 * of the route, not to the car. A car that cannot go on backs away or is respawned.
 */
#include "support/StreetDriver.h"

#include "content/maps/ground/Lanes.h"
#include "engine/input/InputFeed.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Physics.h"
#include "game/shell/session/GameManager.h"
#include "game/traffic/TrafficCar.h"
#include "game/traffic/TrafficSystem.h"
#include "game/vehicle/Vehicle.h"
#include "support/GameDriver.h"
#include "support/StreetDriving.h"

namespace {

using maps::InWorld;
using maps::OnGround;

constexpr double kKeyTime = 0.1;        ///< s between the driver's choices
constexpr float kStep = 4.f;            ///< m between waypoints
constexpr size_t kWaypointsAhead = 60;  ///< about 240 m of road
constexpr float kSampleStep = 2.f;      ///< m, in the search for junctions
constexpr float kMeets = 2.5f;          ///< m between two middle lines that meet
constexpr float kJunctionReach = 10.f;  ///< m ahead of the next waypoint at which a junction is seen
constexpr float kRoadEndMargin = 15.f;  ///< m of road needed past a junction to go on along it
// Share of junctions at which it turns although it could go straight on.
constexpr float kTurnChance = 0.6f;
constexpr float kCruise = 90.f / 3.6f;  ///< m/s
// No bend is taken as slower than this, however tight it is.
constexpr float kLeastCorner = 22.f / 3.6f;
constexpr float kTurnSpeed = 24.f / 3.6f;  ///< at a junction
constexpr float kCornerGrip = 7.5f;        ///< m/s² of sideways pull it allows itself
constexpr float kBraking = 6.f;            ///< m/s² that it plans to brake with
constexpr float kLost = 25.f;              ///< m from the way ahead at which it plans again
constexpr float kStuckSpeed = 2.f;         ///< km/h
constexpr double kStuckTime = 2.;          ///< s
constexpr double kBackingTime = 1.8;       ///< s
constexpr double kSecondTryWithin = 12.;   ///< s after backing out, in which another stop calls for the button
constexpr float kDriftTurn = 25.f;         ///< degrees over the next 50 m that make a bend worth drifting
constexpr float kDriftEntry = 45.f / 3.6f;
constexpr double kDriftGap = 4.;            ///< s from one drift to the next
constexpr float kCarWidth = 2.5f;           ///< m across a lane that another car blocks
constexpr double kPatience = 1.5;           ///< s behind a slow car before it overtakes
constexpr double kOvertaking = 8.;          ///< s before it keeps right again
constexpr double kStandstillPatience = 3.;  ///< s behind a car that stands before it takes the oncoming lane
constexpr float kMostSlide = 55.f;          ///< degrees
constexpr float kWide = 2.5f;               ///< m off the lane at which a drift is given up

// Positive when `b` points anticlockwise from `a`; for unit vectors it is the sine of the angle
// between them.
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

/// How far `to` lies past `from` along a road driven in `direction`; on a loop the shorter way round.
float Along(const maps::Path& path, float from, float to, float direction) {
    float along = direction * (to - from);
    // On a loop of 1000 m driven forwards, from 990 to 10 is first -980; adding 500, wrapping to
    // 520 and taking 500 off gives 20 m.
    if (path.IsLoop()) along = math::Repeat(along + path.Length() / 2.f, path.Length()) - path.Length() / 2.f;
    return along;
}

Vec2 Direction(Vec2 from, Vec2 to) {
    return math::Normalize(to - from);
}

}  // namespace

StreetDriver::StreetDriver(GameDriver& game, std::string_view map, unsigned seed)
    : game(game), plan(maps::MapPlan::Load(map)), random(seed) {
    // Junctions come first, since planning already extends the route through them. The player's
    // car must exist by now.
    FindJunctions();
    PlanFromCar();
    lastPosition = street::PlayerCar().getPosition();
}

const StreetDriver::Record& StreetDriver::DriveFor(double seconds, const std::function<void()>& eachFrame) {
    // The keys stay as they are for this many frames: at 60 frames a second, 0.1 s makes 6.
    const long frames = std::lround(kKeyTime / game.frameTime);
    for (double time = 0.; time < seconds; time += kKeyTime) {
        Decide(kKeyTime);
        for (long frame = 0; frame < frames; ++frame) {
            game.Step();
            if (eachFrame) eachFrame();
        }
        const Vec3 position = street::PlayerCar().getPosition();
        // Measured on the ground plane, so jumps and slopes add no height to the distance.
        record.metres += math::Distance(math::Flatten(position), math::Flatten(lastPosition));
        lastPosition = position;
        record.seconds += kKeyTime;
    }
    // Lets go of everything, so the car is not driven on between two calls.
    SetKeys(false, false, 0, false);
    return record;
}

// Samples each road every 2 m against every other one. A pair is looked at from both sides, so a
// junction is listed under both roads, each time with `at` measured along the road that lists it.
void StreetDriver::FindJunctions() {
    junctions.assign(plan.roads.size(), {});
    for (size_t a = 0; a < plan.roads.size(); ++a) {
        const maps::Path& path = *plan.roads[a].path;
        for (size_t b = 0; b < plan.roads.size(); ++b) {
            if (a == b) continue;
            const maps::Path& other = *plan.roads[b].path;
            std::optional<Junction> best;
            float bestGap = kMeets;
            // Ends a run of close samples and keeps only its nearest one. Roads that meet twice
            // with a gap between thus give two junctions.
            const auto close = [&] {
                if (best) junctions[a].push_back(*best);
                best.reset();
                bestGap = kMeets;
            };
            for (float at = 0.f; at <= path.Length(); at += kSampleStep) {
                const maps::Station here = path.At(at);
                const maps::Station there = other.NearestTo(OnGround(here.position));
                const float gap = math::Distance(here.position, there.position);
                if (gap >= kMeets) {
                    close();
                    continue;
                }
                if (gap < bestGap) {
                    bestGap = gap;
                    best = Junction{at, static_cast<int>(b), there.distance};
                }
            }
            // A run that lasts to the end of the road has no far sample to close it.
            close();
        }
    }
}

float StreetDriver::LaneOffset() const {
    const maps::MapPlan::Road& here = plan.roads[road];
    // The highest lane index is the rightmost lane; the lanes to its left have lower ones.
    return here.LaneOffset(here.lanes - 1);
}

Vec2 StreetDriver::LanePoint(float at) const {
    const maps::MapPlan::Road& here = plan.roads[road];
    const maps::Station station = here.path->At(at);
    // Offsets count from the path's own forward, so driving against it flips the sign and the
    // point stays on the driver's right.
    return OnGround(station.Beside(direction * (LaneOffset() + maps::Swing(plan, here, station.position))));
}

bool StreetDriver::IsDeadEnd(int index, float way) const {
    const maps::Path& path = *plan.roads[index].path;
    if (path.IsLoop()) return false;
    const float end = way > 0.f ? path.Length() : 0.f;
    // On a road of 300 m driven forwards, a junction at 290 m saves it from being a dead end,
    // while one at 280 m is too far from the end.
    return std::ranges::none_of(junctions[index],
                                [&](const Junction& junction) { return std::abs(junction.at - end) < kRoadEndMargin; });
}

// Throws the route away and starts anew at the road whose middle line is nearest to the car,
// driving the way the car faces. With `sameRoad` only the current road is considered and the place
// where it was joined is kept.
void StreetDriver::PlanFromCar(bool sameRoad) {
    const Durvane::Vehicle& car = street::PlayerCar();
    const Vec2 position = OnGround(car.getPosition());
    float nearest = math::kInfinity;
    for (size_t index = 0; index < plan.roads.size(); ++index) {
        if (sameRoad && static_cast<int>(index) != road) continue;
        const maps::Station station = plan.roads[index].path->NearestTo(position);
        const float away = math::Distance(OnGround(station.position), position);
        if (away >= nearest) continue;
        nearest = away;
        road = static_cast<int>(index);
        distance = station.distance;
        direction = math::Dot(station.forward, car.getForwardDir()) >= 0.f ? 1.f : -1.f;
    }
    // TakeJunction skips junctions close to this point, so a new plan does not begin with a turn.
    if (!sameRoad) joinedAt = distance;
    shift = 0.f;
    route.clear();
    AddWaypoint(LanePoint(distance));
    Extend();
}

void StreetDriver::AddWaypoint(Vec2 point, float speed) {
    // Points under 0.5 m apart become one with the lower speed. Otherwise the direction between
    // them would mean little, and a bend would be seen where there is none.
    if (!route.empty() && math::Distance(route.back().point, point) < 0.5f) {
        route.back().speed = std::min(route.back().speed, speed);
        return;
    }
    route.push_back({point, speed});
}

void StreetDriver::Extend() {
    while (route.size() < kWaypointsAhead) {
        const maps::Path& path = *plan.roads[road].path;
        const float next = distance + direction * kStep;
        // After a turn the road, direction and distance are new, so the pass starts over and reads
        // them again.
        if (TakeJunction(distance, next)) continue;
        if (!path.IsLoop() && (next < 0.f || next > path.Length())) {
            // A road that ends nowhere: turn round onto the other side.
            direction = -direction;
            joinedAt = distance;
            // With the direction flipped, the same distance gives a point in the opposite lane,
            // and the route leads across the road.
            AddWaypoint(LanePoint(distance));
            continue;
        }
        distance = path.IsLoop() ? math::Repeat(next, path.Length()) : next;
        // TakeJunction sets `turning` to 3, so the next three points keep the low speed of the
        // turn; later ones have no limit of their own.
        AddWaypoint(LanePoint(distance), turning-- > 0 ? kTurnSpeed : math::kInfinity);
    }
}

bool StreetDriver::TakeJunction(float from, float to) {
    const maps::MapPlan::Road& here = plan.roads[road];
    const maps::Path& path = *here.path;
    const float step = Along(path, from, to, direction);
    for (const Junction& junction : junctions[road]) {
        const float ahead = Along(path, from, junction.at, direction);
        // With a step of 4 m this lets through only junctions more than 10 and at most 14 m ahead.
        // The window is as long as a step, so a junction is decided on once and not again at the
        // next step.
        if (ahead <= step + kJunctionReach - kStep || ahead > step + kJunctionReach) continue;
        // Keeps it from turning straight back at the junction it has just come through, or at one
        // within 20 m of it.
        if (std::abs(Along(path, joinedAt, junction.at, 1.f)) < 2.f * kJunctionReach) continue;

        const maps::Path& other = *plan.roads[junction.other].path;
        const float beyond = direction > 0.f ? path.Length() - junction.at : junction.at;
        const bool canGoOn = path.IsLoop() || (beyond > kRoadEndMargin && !IsDeadEnd(road, direction));
        std::vector<float> turns;
        for (const float way : {1.f, -1.f}) {
            // A way along the other road counts only if more than 15 m of it remain and it does
            // not end nowhere.
            const float left = way > 0.f ? other.Length() - junction.otherAt : junction.otherAt;
            if ((other.IsLoop() || left > kRoadEndMargin) && !IsDeadEnd(junction.other, way)) turns.push_back(way);
        }
        // Where the road cannot go on, a possible turn is taken without asking chance.
        if (turns.empty() || (canGoOn && std::uniform_real_distribution(0.f, 1.f)(random) > kTurnChance)) continue;
        const float way = turns[std::uniform_int_distribution<size_t>(0, turns.size() - 1)(random)];

        // Leave this lane where it crosses the lane of the other road.
        const maps::Station mine = path.At(junction.at);
        const Vec2 from2 = LanePoint(junction.at);
        const Vec2 along = OnGround(mine.forward) * direction;
        const maps::Station theirs = other.At(junction.otherAt);
        const maps::MapPlan::Road& next = plan.roads[junction.other];
        const Vec2 to2 = OnGround(theirs.Beside(way * next.LaneOffset(next.lanes - 1)));
        const Vec2 onward = OnGround(theirs.forward) * way;
        const float across = Cross(along, onward);
        // Below 0.3 the roads run within about 17 degrees of each other, and their lanes would
        // cross far away or not at all.
        if (std::abs(across) < 0.3f) continue;
        // Crossing of two lines: from (0, 0) along (0, 1), with the other lane through (5, 20)
        // along (1, 0), it is -20 / -1 = 20 m on, at (0, 20).
        const Vec2 crossing = from2 + along * (Cross(to2 - from2, onward) / across);
        // A waypoint speed below kCruise also marks a junction for Decide, JunctionAhead and
        // TrafficSpeed, so kTurnSpeed has to stay below it.
        AddWaypoint(crossing, kTurnSpeed);
        turning = 3;

        road = junction.other;
        direction = way;
        // The lanes cross beside the middle lines, so the distance is taken from the crossing,
        // while joinedAt keeps the junction itself.
        distance = other.NearestTo(crossing).distance;
        joinedAt = junction.otherAt;
        ++record.turns;
        return true;
    }
    return false;
}

// Goes from the most urgent case to the least: overturned, going nowhere, stuck, backing away,
// drifting, then plain driving. The urgent cases return early, after Respawn or their own SetKeys,
// so the order decides which one has the car.
void StreetDriver::Decide(double dt) {
    Durvane::Vehicle& car = street::PlayerCar();
    const Vec3 position = car.getPosition();
    const Vec2 here = OnGround(position);
    const float kmh = car.getKMHSpeed();
    const float speed = car.getVelocitySize();
    driftCooldown -= dt;

    // An up direction below 0.3 means a tilt of more than about 72 degrees; it must last over 1.5
    // s, so a short roll is let pass.
    upsideDownFor = car.getUpDir().y < 0.3f ? upsideDownFor + dt : 0.;
    if (upsideDownFor > 1.5) return Respawn();
    // Going nowhere for long, whatever the cause: start afresh on the road.
    if (record.seconds - progressSince > kStandstillPatience * 6.) {
        const bool moved = math::Distance(here, progressFrom) > 10.f;
        progressFrom = here;
        progressSince = record.seconds;
        if (!moved) return Respawn();
    }

    // Only time with the gas held counts, so waiting behind traffic is not taken for being stuck.
    stuckFor = gasHeld && std::abs(kmh) < kStuckSpeed ? stuckFor + dt : 0.;
    if (stuckFor >= kStuckTime) {
        ++record.stuck;
        if (record.seconds - lastRecovery < kSecondTryWithin) return Respawn();
        lastRecovery = record.seconds;
        reversingFor = kBackingTime;
    }

    // Drop the waypoints behind, and plan again when the car has left the way.
    size_t nearest = 0;
    float least = math::kInfinity;
    // Only the first points are searched, so a later stretch of the route that passes near the car
    // cannot cut off what comes before it.
    for (size_t index = 0; index + 1 < std::min<size_t>(route.size(), 12); ++index) {
        const Vec3 on = math::ClosestPointOnSegment(position, InWorld(route[index].point, position.y),
                                                    InWorld(route[index + 1].point, position.y));
        const float away = math::Distance(on, position);
        if (away < least) least = away, nearest = index;
    }
    // A car that overtakes is meant to be `shift` off the way, so the limit grows by that much.
    if (least > kLost + std::abs(shift)) {
        PlanFromCar();
        nearest = 0;
    }
    route.erase(route.begin(), route.begin() + static_cast<std::ptrdiff_t>(nearest));
    // Refills the route to its full length, which the code below relies on when it reads route[1].
    Extend();

    // Aim at the way a little ahead.
    const float lookAhead = math::Clamp(speed * 0.6f, 5.f, 20.f);
    Vec2 target = route.back().point;
    float walked = math::Distance(here, route[1].point);
    for (size_t index = 1; index + 1 < route.size(); ++index) {
        if (walked >= lookAhead) {
            const Vec2 onward = Direction(route[index - 1].point, route[index].point);
            // (y, -x) points to the right of the way, so a negative shift aims to the left.
            target = route[index].point + Vec2(onward.y, -onward.x) * shift;
            break;
        }
        walked += math::Distance(route[index].point, route[index + 1].point);
    }
    const float slide =
        math::SignedAngle(math::Flatten(car.getVelocity()), math::Flatten(car.getForwardDir()), math::kUp);
    const bool sliding = speed > 3.f && std::abs(slide) > 12.f;
    // In a slide it steers by where the car travels and not by where its nose points, which gives
    // the countersteering.
    const Vec3 heading = sliding ? math::Flatten(car.getVelocity()) : math::Flatten(car.getForwardDir());
    const float yawRate = car.getBody()->AngularVelocity().y * math::kRadToDeg;
    // Takes off what the car will turn by itself in 0.15 s: at 40 degrees a second that is 6
    // degrees, so the steering lets go before it overshoots.
    const float aim =
        math::SignedAngle(heading, InWorld(target) - math::Flatten(position), math::kUp) - 0.15f * yawRate;
    // Keys know only left, right or nothing; within 3 degrees neither is held.
    int steer = aim > 3.f ? 1 : aim < -3.f ? -1 : 0;

    if (reversingFor > 0.) {
        reversingFor -= dt;
        // Backwards the same steering swings the nose the other way, hence the minus.
        return SetKeys(false, true, -steer, false);
    }

    // Throw the tail out at the start of a sharp corner.
    float turn = 0.f;
    bool junction = false;
    for (size_t index = 2; index + 1 < route.size() && index < 14; ++index) {
        junction = junction || route[index].speed < kCruise;
        const float bend = math::SignedAngle(Direction(route[index - 1].point, route[index].point),
                                             Direction(route[index].point, route[index + 1].point));
        turn -= bend;  // the plan's angles turn anticlockwise, the car's to the right
        // Stops once the bend is sharp enough, so a later bend the other way cannot cancel it.
        if (std::abs(turn) > std::abs(kDriftTurn)) break;
    }
    if (handbrakeFor <= 0. && driftCooldown <= 0. && !junction && std::abs(turn) > kDriftTurn && speed > kDriftEntry) {
        // Lasts for two decisions, during which the gas stays on and the steering is full into the
        // bend.
        handbrakeFor = 0.2;
        driftCooldown = kDriftGap;
        ++record.drifts;
    }
    if (handbrakeFor > 0.) {
        handbrakeFor -= dt;
        return SetKeys(true, false, turn > 0.f ? 1 : -1, true);
    }

    const float free = SpeedToKeep();
    const float clear = ClearSpeed(speed);
    const float wanted = std::min({free, TrafficSpeed(speed, shift), clear});
    // Up against a wall, a post or a parked car: back away from it.
    blockedFor = clear == 0.f && speed < 1.f ? blockedFor + dt : 0.;
    if (blockedFor > kStuckTime / 2.) {
        ++record.blocked;
        blockedFor = 0.;
        // Boxed in off the road: the stuck-car button is quicker.
        if (record.seconds - lastBlocked < kSecondTryWithin) return Respawn();
        lastBlocked = record.seconds;
        reversingFor = kBackingTime;
    }
    ChooseLane(wanted < free - 3.f, speed, dt);
    // Between 0.5 m/s below and 1 m/s above the wanted speed neither pedal is held, so they do not
    // alternate at each decision.
    bool gas = speed < wanted - 0.5f;
    const bool brake = speed > wanted + 1.f;
    // Past 55 degrees the aim no longer counts: it steers towards the direction of travel and lets
    // the gas go.
    if (sliding && std::abs(slide) > kMostSlide) steer = slide > 0.f ? -1 : 1;
    if (sliding && (std::abs(slide) > kMostSlide || std::abs(least - std::abs(shift)) > kWide)) gas = false;
    SetKeys(gas, brake, steer, false);
}

// Gives the highest speed from which the car can still brake for each bend and junction within
// about 160 m.
float StreetDriver::SpeedToKeep() const {
    float wanted = kCruise;
    float ahead = 0.f;
    for (size_t index = 2; index + 2 < route.size() && ahead < 160.f; ++index) {
        ahead += math::Distance(route[index - 1].point, route[index].point);
        const Vec2 before = route[index - 2].point;
        const Vec2 at = route[index].point;
        const Vec2 after = route[index + 2].point;
        const float bend = math::Angle(Direction(before, at), Direction(at, after)) * math::kDegToRad;
        float corner = route[index].speed;
        // Almost straight; a bend of zero would also make the division below fail.
        if (bend > 0.01f) {
            // Chords of 8 m that bend by 0.4 rad lie on a radius of 20 m, which allows sqrt(7.5 *
            // 20), about 12 m/s.
            const float radius = (math::Distance(before, at) + math::Distance(at, after)) / 2.f / bend;
            corner = std::min(corner, math::Clamp(std::sqrt(kCornerGrip * radius), kLeastCorner, kCruise));
        }
        // For a corner of 10 m/s that is 40 m away it may now do sqrt(100 + 12 * 40), about 24
        // m/s.
        wanted = std::min(wanted, std::sqrt(corner * corner + 2.f * kBraking * ahead));
    }
    return wanted;
}

// Moves `shift`, the offset from its own lane, for a limited time. Lanes of its own direction come
// first, the oncoming one only after a longer wait at a standstill.
void StreetDriver::ChooseLane(bool heldUp, float speed, double dt) {
    const maps::MapPlan::Road& here = plan.roads[road];
    heldUpFor = heldUp ? heldUpFor + dt : 0.;
    overtakingFor -= dt;
    const auto moveTo = [&](float wanted, double seconds, bool anyway = false) {
        // `wanted` counts from the own lane but LaneIsFree from where the car is now, hence the
        // difference. `anyway` leaves out both checks.
        if (!anyway && (TrafficSpeed(speed, wanted) < kCruise || !LaneIsFree(wanted - shift))) return false;
        shift = wanted;
        overtakingFor = seconds;
        heldUpFor = 0.;
        return true;
    };
    // Lanes to the left, and the oncoming one nearest the middle.
    std::vector<float> others;
    for (int lane = 1; lane < here.lanes; ++lane) others.push_back(-lane * maps::MapPlan::Road::kLaneWidth);
    // With two lanes at 2 and 6 m from the middle this is -8, which leads from 6 to -2, the mirror
    // image of the inner lane.
    const float oncoming = -(here.LaneOffset(here.lanes - 1) + here.LaneOffset(0));

    // Traffic that waits for the traffic that waits: back off and try another lane.
    if (heldUpFor > 2. * kStandstillPatience && speed < 1.f) {
        reversingFor = kBackingTime;
        moveTo(shift == 0.f ? (others.empty() ? oncoming : others.front()) : 0.f, kOvertaking / 2., true);
        return;
    }
    // Near a junction nothing is overtaken; a shifted car goes back to its own lane as soon as
    // that is free.
    if (JunctionAhead() < 60.f) {
        if (shift != 0.f) moveTo(0.f, 0.);
        return;
    }
    if (heldUpFor > kPatience) {
        for (const float other : others) {
            if (other != shift && moveTo(other, kOvertaking)) return;
        }
    }
    if (heldUpFor > kStandstillPatience && speed < 1.f && shift != oncoming && moveTo(oncoming, kOvertaking / 2.))
        return;
    if (overtakingFor <= 0. && shift != 0.f) moveTo(0.f, 1.);
}

float StreetDriver::JunctionAhead() const {
    float ahead = 0.f;
    for (size_t index = 0; index + 1 < route.size(); ++index) {
        // Measured from the start of the route to the first point with a junction's speed;
        // infinity when the route has none.
        if (route[index + 1].speed < kCruise) return ahead;
        ahead += math::Distance(route[index].point, route[index + 1].point);
    }
    return math::kInfinity;
}

// `side` is in metres to the right of the car. A car from 15 m behind to 45 m ahead blocks the
// lane if it is within kCarWidth of that line.
bool StreetDriver::LaneIsFree(float side) const {
    const TrafficSystem* traffic = GameManager::Instance()->trafficSystem;
    if (!traffic) return true;
    const Durvane::Vehicle& car = street::PlayerCar();
    const Vec3 forward = math::Flatten(car.getForwardDir());
    const Vec3 right{forward.z, 0.f, -forward.x};
    for (const TrafficCar* other : traffic->ActiveCars()) {
        const Vec3 offset = math::Flatten(other->GetObject().Position() - car.getPosition());
        const float ahead = math::Dot(offset, forward);
        if (ahead > -15.f && ahead < 45.f && std::abs(math::Dot(offset, right) - side) < kCarWidth) return false;
    }
    return true;
}

// Gives the speed that the other cars allow on the way moved `offset` to the right. ChooseLane
// asks with offsets it is not driving on yet, to compare lanes.
float StreetDriver::TrafficSpeed(float speed, float offset) const {
    const TrafficSystem* traffic = GameManager::Instance()->trafficSystem;
    if (!traffic || route.size() < 2) return kCruise;
    // At 25 m/s it looks 70 m along the route.
    const float reach = 20.f + 2.f * speed;
    float wanted = kCruise;

    // Give way at a junction to whatever comes up to it.
    std::optional<Vec2> junction;
    float toJunction = 0.f;
    for (size_t index = 0; index + 1 < route.size() && toJunction < 50.f; ++index) {
        if (route[index + 1].speed < kCruise) {
            junction = route[index + 1].point;
            break;
        }
        toJunction += math::Distance(route[index].point, route[index + 1].point);
    }
    // Giving way matters only for the lane now driven; a question about another lane leaves it
    // out.
    if (junction && offset == shift) {
        for (const TrafficCar* other : traffic->ActiveCars()) {
            const Vec2 at = OnGround(other->GetObject().Position());
            const Vec2 toward = *junction - at;
            const bool coming = math::Dot(OnGround(other->GetObject().Forward()), toward) > 0.f && other->Speed() > 1.f;
            const float away = math::Length(toward);
            // Plans to stand 14 m before the junction: from 38 m away it may still do sqrt(12 *
            // 24), about 17 m/s, and from 14 m on nothing.
            if (coming && away < 30.f)
                wanted = std::min(wanted, std::sqrt(2.f * kBraking * std::max(0.f, toJunction - 14.f)));
        }
    }

    for (const TrafficCar* other : traffic->ActiveCars()) {
        const Vec3 velocity = other->GetObject().Forward() * other->Speed();
        // Where it is and where it will be in the next seconds, on the way ahead or beside it.
        for (const float soon : {0.f, 0.75f, 1.5f, 2.25f, 3.f}) {
            // A car that stands is in the same place at each of these times, so one look is
            // enough.
            if (soon > 0.f && other->Speed() < 1.f) break;
            const Vec2 at = OnGround(other->GetObject().Position() + velocity * soon);
            float along = 0.f;
            for (size_t index = 0; index + 1 < route.size() && along < reach; ++index) {
                const Vec2 from = route[index].point;
                const Vec2 onward = Direction(from, route[index + 1].point);
                const Vec2 right{onward.y, -onward.x};
                const float length = math::Distance(from, route[index + 1].point);
                const float ahead = math::Dot(at - from, onward);
                if (ahead >= 0.f && ahead < length && std::abs(math::Dot(at - from, right) - offset) < kCarWidth) {
                    // Keeps 9 m free and takes off half of what the player covers until then: 50 m
                    // ahead in 1.5 s at 10 m/s leaves 50 - 9 - 7.5 = 33.5 m.
                    const float gap = along + ahead - 9.f - speed * soon * 0.5f;
                    // Only speed along the way counts; an oncoming car counts as standing.
                    const float theirs = std::max(0.f, math::Dot(OnGround(velocity), onward));
                    // Behind a car that does 5 m/s with a gap of 27 m this gives 5 + sqrt(12 * 27)
                    // - 1 = 22 m/s.
                    wanted = std::min(wanted, theirs + std::sqrt(std::max(0.f, 2.f * kBraking * gap)) - 1.f);
                    break;
                }
                along += length;
            }
        }
    }
    return std::max(wanted, 0.f);
}

float StreetDriver::ClearSpeed(float speed) const {
    const Durvane::Vehicle& car = street::PlayerCar();
    const Vec3 heading =
        speed > 3.f ? math::Normalize(math::Flatten(car.getVelocity())) : math::Flatten(car.getForwardDir());
    // The braking distance and 4 m more: 16 m at 12 m/s. The box reaches from 1 m to 1 m + reach
    // ahead of the car's position.
    const float reach = speed * speed / (2.f * kBraking) + 4.f;
    const Pose ahead{car.getPosition() + math::kUp * 0.8f + heading * (1.f + reach / 2.f), math::LookRotation(heading)};
    // Only whether something was found matters, so a few places are enough.
    std::array<Collider*, 8> found;
    const LayerMask solids{Layer::Obstacle, Layer::Scenery, Layer::Traffic};
    const bool blocked =
        !physics::OverlapBox(ahead, {0.9f, 0.5f, reach / 2.f}, found, {.layers = solids, .ignoredBody = car.getBody()})
             .empty();
    return blocked ? 0.f : kCruise;
}

void StreetDriver::Respawn() {
    // The button is offered to a car on its side or roof, or to one that does not move for the gas.
    // A car that moves after all is driven on.
    SetKeys(true, false, 0, false);
    bool tapped = false;
    for (double waited = 0.; !tapped && waited < 2. * kStuckTime; waited += kKeyTime) {
        try {
            // Tap throws while the button cannot be pressed; the loop then runs the game a little
            // and tries again, for about 4 s.
            game.Tap("Respawn - Button");
            tapped = true;
        } catch (const std::exception&) {
            game.RunFor(kKeyTime);
            // DriveFor does not count the time spent in here, so it is added to the record where
            // it passes.
            record.seconds += kKeyTime;
        }
    }
    SetKeys(false, false, 0, false);
    record.respawns += tapped;
    game.RunFor(1.);
    record.seconds += 1.;
    // Without this the jump to the new place would count as metres driven.
    lastPosition = street::PlayerCar().getPosition();
    // Old timers would make the next decision take the fresh car for stuck or overturned.
    stuckFor = upsideDownFor = reversingFor = handbrakeFor = heldUpFor = overtakingFor = blockedFor = 0.;
    PlanFromCar();
}

void StreetDriver::SetKeys(bool gas, bool brake, int steer, bool handbrake) {
    // Each call settles all five keys, pressed or released, so none is left over from the choice
    // before.
    const auto hold = [](Key key, bool down) { down ? input::feed::KeyDown(key) : input::feed::KeyUp(key); };
    hold(Key::W, gas);
    hold(Key::S, brake);
    hold(Key::D, steer > 0);
    hold(Key::A, steer < 0);
    hold(Key::Space, handbrake);
    // The next decision reads this to tell a stuck car from a waiting one.
    gasHeld = gas;
}
