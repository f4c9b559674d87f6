/*
 * Follows the rear tires from driving inputs to lost hit points, pops and new tires. Most tests
 * use a tire service without a car: they set its inputs or damage it directly, then read the hit
 * points and the events it raised. A scoring component stands beside it, so pops also reach the
 * scoreboard. The last test uses complete cars, because a pop there changes the wheel's radius,
 * its mesh and the steering assist.
 */
#include "content/cars/Cars.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Time.h"
#include "game/common/EventHandler.h"
#include "game/modes/tires/scoring/SafeArea.h"
#include "game/modes/tires/scoring/Scoreboard.h"
#include "game/modes/tires/scoring/TireExplosionChallenge.h"
#include "game/modes/tires/wear/TireService.h"
#include "game/vehicle/Vehicle.h"
#include "support/EngineTest.h"

namespace {

/// A tire service on its own, with no car, and the scoring beside it.
class TireWear : public EngineTest {
protected:
    TireWear() {
        scene::NewObject("Tyre Bay").Add<SafeArea>();
        auto& scoring = scene::NewObject("Scoring").Add<TireExplosionChallenge>();
        scoring.tuning = std::make_shared<ExplosiveTiresTuningSO>();
        tires = scene::NewObject("Tires").Add<TireService>();
        tires->onRearHPChanged.Add(*tires, [this](int, int) { ++hpChanges; });
        tires->onRearDamage.Add(*tires, [this](int removed) { damage.push_back(removed); });
        EventHandler::OnTirePop.Add(*tires, [this] { ++pops; });
        hpChanges = 0;
    }

    /// Donuts: the same wear on both tires, `perFrame` hit points a frame.
    void Donut(float perFrame) {
        // The service wears by a rate per second, so the wanted loss for one frame is divided by
        // the length of a frame.
        tires->donutWearPerSec = perFrame / static_cast<float>(frameTime);
        tires->SetInputs(0.f, false, true, true, 5.f);
    }

    Ref<TireService> tires;
    int hpChanges = 0;
    int pops = 0;
    std::vector<int> damage;
};

TEST_F(TireWear, FractionsOfAHitPointCarryOverFromFrameToFrame) {
    // A quarter point a frame adds up to a whole one on the fourth and the eighth frame. If
    // fractions were dropped each frame, the tires would never wear at all.
    Donut(0.25f);
    Step(3);
    EXPECT_EQ(tires->GetRearHP(), std::pair(100, 100));
    Step();
    EXPECT_EQ(tires->GetRearHP(), std::pair(99, 99));
    Step(3);
    EXPECT_EQ(tires->GetRearHP(), std::pair(99, 99));
    Step();
    EXPECT_EQ(tires->GetRearHP(), std::pair(98, 98));
    // Each report is the sum of both sides, one point from the left and one from the right.
    EXPECT_THAT(damage, testing::ElementsAre(2, 2));
}

TEST_F(TireWear, ATireTakesNoMoreThanItHasAndPopsOnce) {
    tires->rearLeftHP = 3;
    // Only 3 points are left, so 3 of the 5 are taken and returned. The second hit finds nothing
    // to take and raises neither a change nor a pop.
    EXPECT_EQ(tires->ApplyRearDamage(5, 0), 3);
    EXPECT_EQ(tires->ApplyRearDamage(5, 0), 0);
    EXPECT_EQ(pops, 1);
    EXPECT_EQ(hpChanges, 1);
    EXPECT_EQ(Scoreboard::GetTires({1, ""}), 1);
}

TEST_F(TireWear, BothTiresPoppingInOneStepScoreTwoPopsInOneCombo) {
    tires->rearLeftHP = tires->rearRightHP = 1;
    Donut(1.f);
    Step();
    EXPECT_EQ(tires->GetRearHP(), std::pair(0, 0));
    EXPECT_EQ(pops, 2);
    // The two sides are handled as one step: a single change and a single damage report of 2, but
    // a pop for each tire.
    EXPECT_EQ(hpChanges, 1);
    EXPECT_THAT(damage, testing::ElementsAre(2));
    EXPECT_EQ(Scoreboard::GetLongestCombo({1, ""}), 2);
    // 100 for the first, 150 with the bonus for the second, and 2 for the wear, all at the bay.
    EXPECT_EQ(Scoreboard::GetScore({1, ""}), 252);
}

struct WearCase {
    const char* name;
    float steer;
    bool braking, handbrake, drifting;
    float speed, leftSlip, rightSlip;
    // The left tire comes first, then the right.
    std::pair<int, int> lost;  ///< after one second
};

class WearCases : public TireWear, public testing::WithParamInterface<WearCase> {};

TEST_P(WearCases, WearFollowsHowTheCarIsDriven) {
    const WearCase& c = GetParam();
    // With all three rates equal, a loss of 10 means wear at the full rate, and the cases differ
    // only in how the car is driven.
    tires->driftWearPerSec = tires->donutWearPerSec = tires->brakingWearPerSec = 10.f;
    tires->SetInputs(c.steer, c.braking, c.handbrake, c.drifting, c.speed, c.leftSlip, c.rightSlip);
    RunFor(1.02);  // a little over, so that float sums of 0.2 reach 10
    const auto [left, right] = tires->GetRearHP();
    EXPECT_EQ(std::pair(100 - left, 100 - right), c.lost);
}

// The cases come close to the conditions that switch wear on. A handbrake slide needs some speed,
// 5 but not 0.5, and braking wears at 20 but not at 13.9. While drifting, full steering wears both
// tires even without slip, and without steering the tire that slips more loses more.
INSTANTIATE_TEST_SUITE_P(
    TireWear, WearCases,
    testing::Values(WearCase{"HandbrakeWithoutDrifting", 0.f, false, true, false, 10.f, 0.f, 0.f, {0, 0}},
                    WearCase{"StandingBurnout", 0.f, false, true, true, 0.5f, 0.f, 0.f, {0, 0}},
                    WearCase{"Donut", 0.f, false, true, true, 5.f, 0.f, 0.f, {10, 10}},
                    WearCase{"SlowBraking", 0.f, true, false, false, 13.9f, 0.f, 0.f, {0, 0}},
                    WearCase{"FastBraking", 0.f, true, false, false, 20.f, 0.f, 0.f, {10, 10}},
                    WearCase{"FullLockWithoutSlip", 1.f, false, false, true, 10.f, 0.f, 0.f, {10, 10}},
                    WearCase{"OuterTireSlidesMore", 0.f, false, false, true, 10.f, 0.1f, 0.05f, {7, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

class TireChange : public EngineTest {};

TEST_F(TireChange, ANewPairGivesTheRearWheelsTheSizeTheyHadWhenTheCarWasMade) {
    // Two cars with different rear wheels, so a fixed radius for new tires could not satisfy both.
    for (const auto& [car, size] : {std::pair(0, 0.327f), std::pair(10, 0.42f)}) {
        Object& root = scene::Instantiate(cars::ChallengeForm(car), {{10.f * car, 0.5f, 0.f}});
        auto& tires = *root.Get<TireService>();
        const Durvane::Wheel& rear = root.Get<Durvane::Vehicle>()->getAxle(1)->getLeftWheel();
        EXPECT_NEAR(tires.FreshRearRadius(), size, 0.001f);

        // Takes all 100 points from both sides, so both tires pop. The wheel shrinks, its mesh is
        // hidden and the steering assist drops to zero, all before another frame runs.
        tires.ApplyRearDamage(100, 100);
        EXPECT_FLOAT_EQ(rear.getRadius(), TireService::kPoppedRadius);
        EXPECT_FALSE(tires.rearLeftWheelMesh->IsEnabled());
        EXPECT_FLOAT_EQ(root.Get<Durvane::Vehicle>()->getStandardInput().getSteeringAssist(), 0.f);
        // By now the wheel itself has the popped radius, so the right size can only come from the
        // one stored when the car was made.
        tires.ReplaceRearTiresInstant();
        EXPECT_NEAR(rear.getRadius(), size, 0.001f);
        EXPECT_TRUE(tires.rearLeftWheelMesh->IsEnabled());
        EXPECT_FLOAT_EQ(root.Get<Durvane::Vehicle>()->getStandardInput().getSteeringAssist(),
                        TireService::kFreshAssist);
        EXPECT_EQ(tires.GetRearHP(), std::pair(100, 100));
    }
}

}  // namespace
