/*
 * Checks the math helpers against hand-worked values and at the points where the formulas break
 * down: gimbal lock, opposite directions, zero time, overflow and grey.
 */
#include <climits>

#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"

namespace {

using namespace math;

TEST(Math, YawTurnsRightAndPitchLooksDown) {
    EXPECT_TRUE(Approximately(Euler(0, 90, 0) * kForward, kRight));
    EXPECT_TRUE(Approximately(Euler(90, 0, 0) * kForward, kDown));
    EXPECT_NEAR(SignedAngle(kForward, kRight, kUp), 90.f, 1e-3f);
}

TEST(Math, EulerAnglesReadBackWithinAFullTurn) {
    // Angles read back from 0 up to 360, so -20 returns as 340 and -100 as 260.
    EXPECT_LT(Distance(ToEuler(Euler(-20, -100, 30)), Vec3(340, 260, 30)), 1e-2f);
    // At a pitch of 90 or -90, yaw and roll turn about the same axis, and a pitch of 170 has an
    // equal form below 90. The angles are not unique, so the rotations are compared.
    for (const Vec3& angles : {Vec3(90, 40, 10), Vec3(-90, 40, 10), Vec3(170, 5, -170)}) {
        EXPECT_LT(Angle(Euler(ToEuler(Euler(angles))), Euler(angles)), 0.1f);
    }
}

TEST(Math, LookRotationCopesWithAnyDirection) {
    EXPECT_EQ(LookRotation(kZero), kNoRotation);
    for (const Vec3& direction : {kUp, kDown, kBack, Normalize(Vec3(1, 2, -3))}) {
        EXPECT_TRUE(Approximately(LookRotation(direction) * kForward, direction));
        // Between opposite directions the cross product is zero and gives no axis, so the function
        // has to choose one.
        EXPECT_TRUE(Approximately(FromToRotation(-direction, direction) * -direction, direction));
    }
}

TEST(Math, ConversionsRoundToEvenAndSaturate) {
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_EQ(RoundToInt(3.5), 4);
    EXPECT_EQ(ToInt(1e30), INT_MAX);
    EXPECT_EQ(ToInt64(-kInfinity), INT64_MIN);
    EXPECT_EQ(ToInt(NAN), 0);
}

TEST(Math, SmoothingArrivesWithoutOvershootAndWaitsAtZeroTime) {
    float velocity = 0.f;
    float angle = 350.f;
    // With no time passed, the value must come back exactly as it was.
    EXPECT_EQ(SmoothDampAngle(angle, 10.f, velocity, 0.2f, 0.f), angle);
    for (int i = 0; i < 100; ++i) {
        angle = SmoothDampAngle(angle, 10.f, velocity, 0.2f, 0.02f);
        // The short way from 350 to 10 leads up through 360, so the angle ends at 370 and is not
        // wrapped.
        ASSERT_LE(angle, 370.f);
    }
    EXPECT_NEAR(angle, 370.f, 1e-2f);
}

TEST(Math, ACurvePassesThroughItsKeysAndStaysWithinThem) {
    // The keys are out of order on purpose; the curve has to sort them.
    const Curve curve{{0, 0}, {4000, 150}, {1000, 75}, {6000, 100}};
    EXPECT_EQ(curve.Evaluate(-5), 0.f);
    EXPECT_EQ(curve.Evaluate(1000), 75.f);
    EXPECT_EQ(curve.Evaluate(9000), 100.f);
    // A smooth curve could swing above its highest key near x = 4000; this one must not.
    for (float x = 0; x < 6000; x += 50) EXPECT_LE(curve.Evaluate(x), 150.f);
    EXPECT_FLOAT_EQ(Curve::Linear(0, 0, 1, 1).Evaluate(0.3f), 0.3f);
}

TEST(Math, ColoursSurviveHexAndHsv) {
    EXPECT_EQ(Color::Parse("#f80")->ToHexWithAlpha(), "FF8800FF");
    // In "#-1-1-1" each pair of characters would pass as a signed number, so every character has
    // to be a hex digit.
    for (const char* bad : {"", "#12345", "#-1-1-1", "12345g"}) EXPECT_FALSE(Color::Parse(bad)) << bad;
    // The last is grey, which has no hue of its own and must still survive the round trip.
    for (const char* hex : {"FF0080", "20C040", "3050F0", "808080"}) {
        const Hsv hsv = Color::Parse(hex)->ToHsv();
        EXPECT_EQ(Color::FromHsv(hsv.h, hsv.s, hsv.v).ToHex(), hex);
    }
}

TEST(Math, ARayEntersBoundsOnlyWhenAimedAtThem) {
    const Bounds box = Bounds::FromCenter({0, 0, 5}, {2, 2, 2});
    // The box is 2 deep around z = 5, so its near face is at 4.
    EXPECT_EQ(box.Hit({kZero, kForward}), 4.f);
    EXPECT_FALSE(box.Hit({kZero, kBack}));
    EXPECT_FALSE(box.Hit({{3, 0, 0}, kForward}));
}

TEST(Math, RandomRepeatsForASeedAndLeavesOutTheUpperInteger) {
    Random random(7);
    EXPECT_EQ(random.Value(), Random(7).Value());
    // A source that returns exactly 1 would scale to 3, the excluded end, so Range has to hold it
    // to 2.
    random.Replace([] { return 1.0; });
    EXPECT_EQ(random.Range(0, 3), 2);
    EXPECT_EQ(random.Range(4, 4), 4);
}

}  // namespace
