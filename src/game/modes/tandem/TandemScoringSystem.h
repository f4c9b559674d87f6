#pragma once

#include "engine/math/Vector.h"
#include "net/wire/backend/Scoring.h"

namespace TandemMode {

/// Scores a chase by how far behind the ghost the player drives: the zone's multiplier on the player's own drift rate.
/// Ahead of the ghost, or level with it, earns nothing.
class TandemScoringSystem {
public:
    static constexpr float PERFECT_MULTIPLIER = backend::scoring::kPerfectTandemMultiplier;
    static constexpr float GOOD_MULTIPLIER = 2.f;
    static constexpr float NORMAL_MULTIPLIER = 1.f;

    struct ScoringResult {
        bool isBehind = false;        ///< or on the ghost's own spot
        float distanceToGhost = 0.f;  ///< m, horizontally
        float zoneMultiplier = 0.f;   ///< 0 when not behind
        float baseDriftScore = 0.f;
        float finalScore = 0.f;  ///< points a second
        bool isTooFar = false;   ///< behind, past the good zone
        bool isNotBehind = false;
    };

    float PerfectZoneMin = 3.f;  ///< m
    float PerfectZoneMax = 5.f;  ///< m
    float GoodZoneMax = 10.f;    ///< m; nearer than the perfect zone is good too

    ScoringResult Evaluate(Vec3 playerPosition, Vec3 ghostPosition, Vec3 ghostForward,
                           float baseDriftPointsPerSecond) const;

    /// The drift rate of a car sliding at `angle` degrees, the detector's tiers: 0 to 3 points a second.
    static float DriftTier(float angle);
};

}  // namespace TandemMode
