/*
 * Checks the scoreboard's rows and ranking, and the challenge that turns tire pops and wear into
 * points on it. Points grow with the distance from the nearest safe area, by a factor of one plus
 * a distance multiplier. Pops that follow each other within a time window also build a combo,
 * which wear does not. The challenge credits the local row, id 1, so the helpers measure each
 * report as the difference in that row's score.
 */
#include "game/modes/tires/scoring/SafeArea.h"
#include "game/modes/tires/scoring/Scoreboard.h"
#include "game/modes/tires/scoring/TireExplosionChallenge.h"
#include "support/EngineTest.h"

namespace {

using testing::ElementsAre;

/// The scoreboard's rows last for a run of the application, which each test has of its own.
class Scores : public EngineTest {};

std::vector<int> RankedIds() {
    std::vector<int> ids;
    for (const Scoreboard::SBPlayer& player : Scoreboard::Rank()) ids.push_back(player.Id);
    return ids;
}

TEST_F(Scores, IdsBelowTwoShareTheLocalRowAndBlankNamesKeepTheOldOne) {
    Scoreboard::RegisterPlayer(1, "You");
    Scoreboard::AddScore(0, 10);
    // 0 and -5 both land in row 1, which therefore holds 10 + 5 = 15. Rows are found by id, so the
    // lookups can leave the name empty.
    Scoreboard::AddScore(-5, 5);
    Scoreboard::IncTires(1);
    EXPECT_EQ(Scoreboard::GetScore(Scoreboard::GetPlayer(1, "")), 15);
    EXPECT_EQ(Scoreboard::GetTires({0, ""}), 1);
    EXPECT_EQ(Scoreboard::RegisterPlayer(1, "  ").Name, "You");
    EXPECT_EQ(Scoreboard::RegisterPlayer(7, "").Name, "Player 7");
    EXPECT_EQ(Scoreboard::RegisterPlayer(7, "Sara").Name, "Sara");
    EXPECT_EQ(Scoreboard::SBPlayer(7, "Sara").ToString(), "Sara (7)");
}

TEST_F(Scores, WithoutALocalPlayerMyFiguresAreEmpty) {
    EXPECT_FALSE(Scoreboard::HasLocalPlayer());
    EXPECT_EQ(Scoreboard::GetMyRank(), -1);
    EXPECT_EQ(Scoreboard::GetMyScore(), 0);
    Scoreboard::SetLocalPlayer(1, "You");
    EXPECT_EQ(Scoreboard::GetMyRank(), 1);
}

TEST_F(Scores, ATiedLeaderStaysFirstUntilOvertakenAndTiesBelowFallBackToTiresComboAndId) {
    for (int id : {2, 3, 4, 5}) Scoreboard::RegisterPlayer(id, "");
    Scoreboard::AddScore(2, 50);
    Scoreboard::AddScore(3, 50);
    // Which of the two tied players leads is left open. The test reads it once and then asks that
    // repeated ranking does not change it.
    const int leader = RankedIds().front();
    for (int round = 0; round < 10; ++round) EXPECT_EQ(RankedIds().front(), leader);

    const int other = leader == 2 ? 3 : 2;
    Scoreboard::AddScore(other, 1);
    EXPECT_EQ(RankedIds().front(), other);

    // Below the leaders: player 1 (0 points) beside 4 and 5, which differ by tires and combo.
    Scoreboard::IncTires(5);
    // Player 5 has a tire and no combo, player 4 the reverse, so 5 ahead of 4 shows that tires are
    // compared first. The later combo of 2 must not lower the best of 3.
    Scoreboard::ConsiderCombo(4, 3);
    Scoreboard::ConsiderCombo(4, 2);
    EXPECT_EQ(Scoreboard::GetLongestCombo({4, ""}), 3);
    EXPECT_THAT(RankedIds(), ElementsAre(other, leader, 5, 4));
    Scoreboard::RegisterPlayer(1, "You");
    // Player 1 has the lowest id but neither tires nor combo, so it comes last of the five. The id
    // decides only when all else is equal.
    EXPECT_EQ(Scoreboard::GetRank({1, ""}), 5);
    EXPECT_EQ(Scoreboard::GetRank({99, ""}), -1);
}

/// A scene with one safe area at the origin and the scoring, whose car is wherever the test puts it.
class TireScoring : public EngineTest {
protected:
    TireScoring() {
        scene::NewObject("Tyre Bay").Add<SafeArea>();
        car = scene::NewObject("Car");
        challenge = scene::NewObject("Scoring").Add<TireExplosionChallenge>();
        challenge->tuning = std::make_shared<ExplosiveTiresTuningSO>();
        challenge->carRoot = car;
        Step();
    }

    int Score() const { return Scoreboard::GetScore({1, ""}); }

    int PopAt(float metres) {
        const int before = Score();
        // A pop is scored at the place reported with it, wherever the car stands.
        challenge->ReportPop({metres, 0.f, 0.f});
        return Score() - before;
    }

    int WearAt(float metres, int hitPoints) {
        // Wear carries no place of its own and is scored at the car, so the car has to be moved
        // first.
        car->SetPosition({metres, 0.f, 0.f});
        const int before = Score();
        challenge->ReportDamage(hitPoints);
        return Score() - before;
    }

    Ref<Object> car;
    Ref<TireExplosionChallenge> challenge;
};

TEST_F(TireScoring, PopsScoreByDistanceAndAPopWithinTheWindowContinuesTheCombo) {
    EXPECT_EQ(PopAt(0.f), 100);
    RunFor(10.0);
    EXPECT_EQ(PopAt(250.f), 225);  // even(1.5 x 150)
    EXPECT_EQ(PopAt(1500.f), 450);
    EXPECT_EQ(Scoreboard::GetTires({1, ""}), 3);
    EXPECT_EQ(Scoreboard::GetLongestCombo({1, ""}), 3);

    // Past the window the combo begins again, so the pop pays the plain 100, while the longest
    // combo keeps its 3.
    RunFor(challenge->tuning->comboWindowSeconds + 0.5);
    EXPECT_EQ(PopAt(0.f), 100);
    EXPECT_EQ(Scoreboard::GetLongestCombo({1, ""}), 3);
}

TEST_F(TireScoring, WearScoresByDistanceAtTheCarRoundingHalvesToEven) {
    // The factor here is 1.5. Ordinary rounding would turn 4.5 into 5 and 2.5 into 3, so those two
    // cases tell the rules apart.
    EXPECT_EQ(WearAt(250.f, 1), 2);  // 1.5
    EXPECT_EQ(WearAt(250.f, 3), 4);  // 4.5
    EXPECT_EQ(WearAt(750.f, 1), 2);  // 2.5
    EXPECT_EQ(WearAt(0.f, -4), 0);
    EXPECT_EQ(Scoreboard::GetLongestCombo({1, ""}), 0);
}

TEST_F(TireScoring, TheHudsMultiplierIsCachedUntilTheCarMovesFiveMetres) {
    EXPECT_FLOAT_EQ(challenge->CurrentDistanceMultiplier(), 0.f);
    car->SetPosition({4.f, 0.f, 0.f});
    // Four metres would give a multiplier slightly above zero. The exact 0 shows that the stored
    // value was returned.
    EXPECT_FLOAT_EQ(challenge->CurrentDistanceMultiplier(), 0.f);
    car->SetPosition({500.f, 0.f, 0.f});
    EXPECT_FLOAT_EQ(challenge->CurrentDistanceMultiplier(), 1.f);
    // 500 m give 1, but four times that distance gives only 2: the growth ends at a limit.
    EXPECT_FLOAT_EQ(challenge->DistanceMultiplier({2000.f, 0.f, 0.f}), 2.f);
}

TEST_F(TireScoring, WithoutTuningNothingScoresAndTheWarningComesOnce) {
    challenge->tuning = nullptr;
    EXPECT_EQ(PopAt(500.f), 0);
    EXPECT_EQ(WearAt(500.f, 10), 0);
    EXPECT_EQ(challenge->DistanceMultiplier({500.f, 0.f, 0.f}), 0.f);
    // Three calls ran without tuning, and only the first warned.
    EXPECT_EQ(LogWatcher::Count("Missing tuning asset"), 1);
}

TEST_F(TireScoring, WithEverySafeAreaGoneTheFactorIsOne) {
    scene::FindObject("Tyre Bay")->Destroy();
    // With nothing to measure a distance from, even a pop 2000 m out pays the plain 100.
    EXPECT_EQ(PopAt(2000.f), 100);
}

}  // namespace
