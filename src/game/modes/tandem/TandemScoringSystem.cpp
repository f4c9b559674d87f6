/*
 * Measures the flat distance from player to ghost, rejects a player who is not behind it, and
 * otherwise scales the given drift rate by the zone reached. It keeps no state between calls.
 */
#include "game/modes/tandem/TandemScoringSystem.h"

namespace TandemMode {

namespace {

constexpr float kSamePlace = 0.01f;  ///< m

}  // namespace

TandemScoringSystem::ScoringResult TandemScoringSystem::Evaluate(Vec3 playerPosition, Vec3 ghostPosition,
                                                                 Vec3 ghostForward,
                                                                 float baseDriftPointsPerSecond) const {
    Vec3 toGhost = ghostPosition - playerPosition;
    toGhost.y = 0.f;
    const float distance = math::Length(toGhost);
    ScoringResult result{.distanceToGhost = distance, .baseDriftScore = baseDriftPointsPerSecond};
    // Two cars within 1 cm count as behind, because so short an offset gives no usable direction
    // and a zero length cannot be divided by.
    if (distance > kSamePlace && math::Dot(ghostForward, toGhost / distance) <= 0.f) {
        result.isNotBehind = true;
        return result;
    }
    result.isBehind = true;
    if (distance >= PerfectZoneMin && distance <= PerfectZoneMax) {
        result.zoneMultiplier = PERFECT_MULTIPLIER;
    } else if (distance <= GoodZoneMax) {
        // Closer than the perfect zone lands here too: with the defaults 2 m pays double, 4 m
        // perfect.
        result.zoneMultiplier = GOOD_MULTIPLIER;
    } else {
        result.zoneMultiplier = NORMAL_MULTIPLIER;
        result.isTooFar = true;
    }
    result.finalScore = result.zoneMultiplier * baseDriftPointsPerSecond;
    return result;
}

float TandemScoringSystem::DriftTier(float angle) {
    // Exactly 100 degrees still reaches the top tier.
    if (angle < 20.f || angle > 100.f) return 0.f;
    if (angle < 40.f) return 1.f;
    if (angle < 70.f) return 2.f;
    return backend::scoring::kTopDriftTier;
}

}  // namespace TandemMode
