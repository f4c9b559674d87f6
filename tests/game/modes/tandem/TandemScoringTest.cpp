/*
 * Checks the two factors of the tandem score, the zone behind the ghost and the rate for the slide
 * angle, on plain values without a scene.
 */
#include <gmock/gmock.h>

#include "game/modes/tandem/TandemScoringSystem.h"

namespace {

using TandemMode::TandemScoringSystem;

TEST(TandemScoring, TheZoneBehindTheGhostMultipliesTheDriftAndAnywhereElsePaysNothing) {
    const TandemScoringSystem scoring;
    // The ghost is half a metre higher than the player. Height must not count, or the row at 10 m
    // would measure 10.01 m and fall outside the good zone.
    const Vec3 ghost{0.f, 0.5f, 0.f};
    const struct {
        Vec3 player;
        float zone;
        bool tooFar;
        bool notBehind;
    } cases[] = {
        {{0.f, 0.f, -4.f}, 3.f, false, false},    // perfect
        {{0.f, 0.f, -3.f}, 3.f, false, false},    // the perfect zone's near edge
        {{0.f, 0.f, -2.f}, 2.f, false, false},    // nearer than perfect
        {{0.f, 0.f, -10.f}, 2.f, false, false},   // the good zone's far edge
        {{0.f, 0.f, -12.f}, 1.f, true, false},    // too far
        {{0.f, 0.f, 0.005f}, 2.f, false, false},  // on the ghost's own spot
        {{4.f, 0.f, 0.f}, 0.f, false, true},      // alongside
        {{0.f, 0.f, 4.f}, 0.f, false, true},      // ahead
    };
    for (const auto& each : cases) {
        const auto result = scoring.Evaluate(each.player, ghost, math::kForward, 3.f);
        EXPECT_EQ(result.zoneMultiplier, each.zone) << each.player.z;
        // The score is the zone times the drift rate of 3, so the perfect zone gives 9 and a place
        // alongside gives 0.
        EXPECT_EQ(result.finalScore, each.zone * 3.f);
        EXPECT_EQ(result.isTooFar, each.tooFar);
        EXPECT_EQ(result.isNotBehind, each.notBehind);
        EXPECT_EQ(result.isBehind, !each.notBehind);
    }
}

TEST(TandemScoring, TheDriftRateFollowsTheSlideAngle) {
    // Both ends belong to the paying range: 20 and 100 degrees pay, while 19.9 and 100.1 do not.
    for (const auto& [angle, rate] : std::vector<std::pair<float, float>>{
             {19.9f, 0.f}, {20.f, 1.f}, {40.f, 2.f}, {70.f, 3.f}, {100.f, 3.f}, {100.1f, 0.f}}) {
        EXPECT_EQ(TandemScoringSystem::DriftTier(angle), rate) << angle;
    }
}

}  // namespace
