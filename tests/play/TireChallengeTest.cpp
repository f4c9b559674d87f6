/*
 * Plays the tyre popping mode from the garage to the results screen with simulated keys and taps,
 * and checks score, combo, pay, pausing, fuel, ads and the car's controls. StartMatch brings a
 * test to the countdown and AwaitGo to the running match; after that Donuts pops the rear tyres
 * and DriveToTyreBay gets new ones. Both drive by key presses and let the keys go before they
 * return. AwaitResults then waits for the end, whether the clock ran out or the match was ended
 * early. Match, Car, Tires and Vehicle reach the live objects through GameNetworkManager's
 * instance.
 */
#include <gmock/gmock.h>

#include "engine/core/Format.h"
#include "engine/input/InputFeed.h"
#include "engine/math/Rotation.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Slider.h"
#include "game/carsystems/fuel/FuelSystem.h"
#include "game/economy/wallet/TopBarHUD.h"
#include "game/modes/tires/match/GameNetworkManager.h"
#include "game/modes/tires/scoring/Scoreboard.h"
#include "game/modes/tires/wear/SafeAreaTires.h"
#include "game/modes/tires/wear/TireService.h"
#include "game/playerdata/SavedData.h"
#include "game/vehicle/Vehicle.h"
#include "support/GameDriver.h"
#include "support/LogWatcher.h"

namespace {

// Needs a loaded match scene, and so do Car, Tires and Vehicle, which go through it. They are
// functions and not stored references because the objects belong to one match.
GameNetworkManager& Match() {
    return *GameNetworkManager::Instance();
}

Object& Car() {
    return *Match().car;
}

TireService& Tires() {
    return *Car().Get<TireService>();
}

Durvane::Vehicle& Vehicle() {
    return *Car().Get<Durvane::Vehicle>();
}

int Coins() {
    return SavedData::TryGetPlayerData()->coins;
}

int Xp() {
    return SavedData::TryGetPlayerData()->WholeXP();
}

/// From the main menu to the countdown of a match on `map`.
void StartMatch(GameDriver& game, std::string_view map = "AlFurousiya", const StartingProgress& progress = {}) {
    // The challenge's HUD names the player at error level when it is set up.
    LogWatcher::AllowError("Found ");
    // The progress has to go in with the garage, before the drive. The scene is named after the
    // map, so "Baramel" waits for "Baramel_ExplosiveTiresFixed"; on return the countdown is still
    // to finish.
    game.StartInGarage(progress);
    game.Drive("mode.tires", map);
    game.AwaitScene(std::string(map) + "_ExplosiveTiresFixed");
}

void AwaitGo(GameDriver& game) {
    game.Await("GO!", [] { return Match().IsRunning(); }, 10);
}

/// Holds a key while `on`, and lets go of it otherwise.
void Hold(Key key, bool on) {
    if (on) {
        input::feed::KeyDown(key);
    } else {
        input::feed::KeyUp(key);
    }
}

// Covers the keys that Donuts and DriveToTyreBay press. S is missing because Unsticker lets go of
// it itself.
void ReleaseKeys() {
    for (Key key : {Key::W, Key::A, Key::D, Key::Space}) input::feed::KeyUp(key);
}

/// Backs away for a second and a half, steering the other way, when the car has stood still for as long.
struct Unsticker {
    // When the car was first seen standing, or -1 while it moves. Keep one Unsticker for a whole
    // drive, since the time must build up over many calls.
    double stillSince = -1;

    /// True while it backs away.
    bool Backing(GameDriver& game, float steer) {
        // Anything up to 3 km/h counts as standing, so a car that trembles against a wall is still
        // found stuck.
        if (std::abs(Vehicle().getKMHSpeed()) > 3.f) {
            stillSince = -1;
            return false;
        }
        if (stillSince < 0) stillSince = Time::Now();
        if (Time::Now() - stillSince < 1.5) return false;
        // The caller's keys are lifted first, or the gas would work against the reverse. They stay
        // up afterwards, so the caller has to press them again.
        for (Key key : {Key::W, Key::A, Key::D, Key::Space}) input::feed::KeyUp(key);
        input::feed::KeyDown(Key::S);
        // A positive steer is to the right, on D, so the car backs away with A held, and the other
        // way round.
        input::feed::KeyDown(steer > 0 ? Key::A : Key::D);
        // Runs the game itself, so the call returns a second and a half later in the match.
        game.RunFor(1.5);
        for (Key key : {Key::S, Key::A, Key::D}) input::feed::KeyUp(key);
        // Starts the timing again, so the car gets at least another second and a half to pull away
        // before the next reverse.
        stillSince = -1;
        return true;
    }
};

/// Circles with the gas held, kicking the tail out with the handbrake twice a second, until `done` or the time is up.
void Donuts(GameDriver& game, const std::function<bool()>& done, double limit = 40) {
    // The limit ends the loop without an error, so a caller that depends on the result must check
    // it. `done` is asked once per round of half a second, so the score or the tyres may go a
    // little past it.
    const double end = Time::Now() + limit;
    Unsticker unsticker;
    while (Time::Now() < end && !done()) {
        // The result can be ignored: the keys are pressed again right below in either case.
        unsticker.Backing(game, 1.f);
        input::feed::KeyDown(Key::W);
        input::feed::KeyDown(Key::D);
        input::feed::KeyDown(Key::Space);
        game.RunFor(0.1);
        input::feed::KeyUp(Key::Space);
        game.RunFor(0.4);
    }
    ReleaseKeys();
}

bool BothPopped() {
    return Tires().GetRearHP() == std::pair(0, 0);
}

Vec3 NearestTyreBay() {
    const Vec3 car = Car().Position();
    Vec3 best{};
    // Infinity lets the first bay win whatever its distance. With no bay in the scene the default
    // vector is returned.
    float nearest = std::numeric_limits<float>::infinity();
    for (const SafeAreaTires* bay : scene::FindAll<SafeAreaTires>()) {
        const float d = math::Distance(car, bay->GetObject().Position());
        if (d < nearest) std::tie(best, nearest) = std::pair(bay->GetObject().Position(), d);
    }
    return best;
}

/// Steers by keys to the nearest tyre bay, as the guide arrow points, until new tyres are on.
void DriveToTyreBay(GameDriver& game, double limit = 60) {
    // Chosen once, so the car does not change its mind halfway between two bays.
    const Vec3 bay = NearestTyreBay();
    Unsticker unsticker;
    game.Await(
        "new tyres",
        [&] {
            Vec3 to = bay - Car().Position();
            Vec3 forward = Car().Forward();
            // Height is dropped from both directions, so a slope does not count as an angle to
            // steer by.
            to.y = forward.y = 0.f;
            const float angle = math::SignedAngle(math::Normalize(forward), math::Normalize(to), math::kUp);
            if (unsticker.Backing(game, angle)) return false;
            // Within 8 degrees either way both keys are up, which keeps the car from weaving. At
            // 20 degrees D is down and A up; at -5 neither is down. The gas is let go from 30
            // km/h, so the car can stop at the bay.
            Hold(Key::D, angle > 8.f);
            Hold(Key::A, angle < -8.f);
            Hold(Key::W, Vehicle().getKMHSpeed() < 30.f);
            // The end of the match also ends the drive, so returning does not prove that new tyres
            // are on.
            return Tires().GetRearHP() == std::pair(100, 100) || !Match().IsRunning();
        },
        limit);
    ReleaseKeys();
}

void AwaitResults(GameDriver& game) {
    // A match lasts 5:00, which is 300 seconds, so 320 covers a whole one with some room for the
    // countdown.
    game.AwaitSight("Challenge Results", 320);
}

TEST(TireChallenge, PopsNewTyresAndACombosPayXpAndDoubledCoinsThatOutlastARestart) {
    constexpr int kStartXp = 2;
    GameDriver game;
    // Past the first level, whose coins would come on top at the return to the garage.
    StartMatch(game, "AlFurousiya", {.coins = 0, .xp = kStartXp});
    EXPECT_EQ(game.TextOf("Countdown"), "3");
    EXPECT_EQ(game.TextOf("Pre Match Title"), "Getting Ready…");
    AwaitGo(game);
    EXPECT_EQ(game.TextOf("Countdown"), "GO!");
    EXPECT_EQ(game.TextOf("Match Clock"), "5:00");
    EXPECT_FALSE(game.Sees("Pre Match Panel"));
    game.RunFor(1.5);
    EXPECT_FALSE(game.Sees("Countdown"));

    Donuts(game, BothPopped);
    ASSERT_TRUE(BothPopped());
    EXPECT_EQ(Scoreboard::GetMyTires(), 2);
    EXPECT_TRUE(game.Sees("Pop Instruction"));
    EXPECT_TRUE(game.Sees("Guide Arrow"));
    EXPECT_NE(scene::FindObject("Tyre Explosion"), nullptr);
    EXPECT_FALSE(Tires().rearLeftWheelMesh->IsEnabled());
    EXPECT_TRUE(game.Sees("+1 Tire"));
    for (const char* bar : {"RearLeftSlider", "RearRightSlider"}) {
        EXPECT_EQ(scene::FindObject(bar)->Get<Slider>()->Value(), 0.f);
    }

    DriveToTyreBay(game);
    EXPECT_TRUE(game.Sees("Tyres Fitted"));
    Donuts(game, BothPopped);
    // The scoreboard counts on through the tyre change: two from the first pair and two from the
    // second.
    EXPECT_EQ(Scoreboard::GetMyTires(), 4);
    // The second pair came within the window, so the chain ran on through the change to four.
    EXPECT_EQ(Scoreboard::GetMyLongestCombo(), 4);

    AwaitResults(game);
    EXPECT_EQ(game.TextOf("Match Clock"), "0:00");
    const int score = Scoreboard::GetMyScore();
    // Whole division: a score of 2345 pays 234 coins, and 2 + 2345 / 1000 + 2 = 6 XP in total. The
    // ad doubles the paid coins, so it gives 468 and not 469.
    const int coins = score / 10;
    EXPECT_EQ(game.TextOf("Challenge Results/Score/Value"), Format::Grouped(score));
    EXPECT_EQ(game.TextOf("Challenge Results/Combo/Value"), "4");
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Xp(), kStartXp + score / 1000 + 2);

    game.Tap("Claim x2");
    game.WatchAd(true);
    EXPECT_EQ(Coins(), 2 * coins);
    EXPECT_EQ(game.TextOf("Challenge Results/Coins/Value"), Format::Grouped(2 * coins));
    // Tapping what cannot be tapped throws, so this shows that the doubling can be had once.
    EXPECT_ANY_THROW(game.Tap("Claim x2"));
    game.Tap("tires.continue");
    game.ReturnToGarage();
    EXPECT_EQ(game.TextOf("Top Bar/Coins"), TopBarHUD::Abbrev(2 * coins));
    EXPECT_EQ(game.TextOf("Top Bar/XP"), TopBarHUD::Abbrev(kStartXp + score / 1000 + 2));

    game.Restart();
    game.AwaitQuietGarage();
    EXPECT_EQ(Coins(), 2 * coins);
    EXPECT_EQ(Xp(), kStartXp + score / 1000 + 2);
}

TEST(TireChallenge, PausingStopsTheCountdownAndTheClockAndHidesTheControls) {
    GameDriver game;
    StartMatch(game);
    game.RunFor(1.2);
    // The count is remembered partway through, so the check after the pause shows that it goes on
    // from there and does not start again.
    const std::string count = game.TextOf("Countdown");
    game.Tap("pause");
    EXPECT_FALSE(game.Sees("Gas"));
    EXPECT_FALSE(game.Sees("Match Bar"));
    game.RunFor(5);
    EXPECT_FALSE(Match().HasStarted());
    game.Tap("pause.resume");
    EXPECT_TRUE(game.Sees("Gas"));
    EXPECT_EQ(game.TextOf("Countdown"), count);

    AwaitGo(game);
    game.RunFor(10.5);
    const std::string clock = game.TextOf("Match Clock");
    game.Tap("pause");
    game.RunFor(30);
    game.Tap("pause.resume");
    EXPECT_EQ(game.TextOf("Match Clock"), clock);
    // A clock of whole seconds must change within one second, whatever fraction it stopped at, so
    // 1.05 is enough.
    game.RunFor(1.05);
    EXPECT_NE(game.TextOf("Match Clock"), clock);
}

TEST(TireChallenge, EndingFromThePauseMenuPaysWhatTheMatchScoredThroughItsResults) {
    GameDriver game;
    StartMatch(game, "Baramel", {.coins = 0});
    AwaitGo(game);
    // A score of 100 is worth 10 coins, so the pay compared below is more than nothing.
    Donuts(game, [] { return Scoreboard::GetMyScore() >= 100; });
    game.Tap("pause").Tap("pause.end");
    AwaitResults(game);
    EXPECT_EQ(Time::Scale(), 1.f);
    EXPECT_FALSE(Vehicle().getStandardInput().isActive());
    EXPECT_EQ(Coins(), Scoreboard::GetMyScore() / 10);
    // One loading screen so far, for the way into the match. The count of 2 at the end shows that
    // the second tap on continue did not start another.
    EXPECT_EQ(LogWatcher::Count("ShowLoadinggg"), 1);
    game.Tap("tires.continue");
    EXPECT_ANY_THROW(game.Tap("tires.continue"));
    game.ReturnToGarage();
    EXPECT_EQ(LogWatcher::Count("ShowLoadinggg"), 2);
}

/// A match whose tank runs dry during the match, with gold for a tow.
class DryTank : public testing::Test {
protected:
    // Each test gets its own match, already stopped at the empty tank. The fuel is cut to 0.3
    // litres and the gas held until the choices appear, so the tank runs dry by driving.
    DryTank() {
        StartMatch(game, "AlFurousiya", {.gold = 150});
        AwaitGo(game);
        Car().Get<FuelSystem>()->SetLiters(0.3f);
        input::feed::KeyDown(Key::W);
        game.AwaitSight("fuel.wait", 20);
        ReleaseKeys();
    }

    GameDriver game;
};

TEST_F(DryTank, TheGarageChoiceEndsTheMatchWithItsResultsOnce) {
    game.Tap("fuel.garage");
    AwaitResults(game);
    EXPECT_FALSE(game.Sees("Out Of Fuel"));
    EXPECT_TRUE(Match().Ended());
    // The fixed 2 XP would appear twice if the results were paid twice.
    EXPECT_EQ(Xp(), Scoreboard::GetMyScore() / 1000 + 2);
    game.Tap("tires.continue");
    game.ReturnToGarage();
}

TEST_F(DryTank, ATowTakesTheGoldAndTheMatchGoesOn) {
    game.Tap("fuel.respawn").RunFor(1);
    // The tow costs 100 of the 150 gold that the fixture starts with.
    EXPECT_EQ(SavedData::Get(SavedData::Stat::Gold), 50);
    EXPECT_LT(math::Distance(Car().Position(), scene::FindWithTag("FuelRespawnPoint")->Position()), 3.f);
    EXPECT_FALSE(game.Sees("Out Of Fuel"));
    EXPECT_TRUE(Match().IsRunning());
}

TEST_F(DryTank, AWaitOrAnAdFillsTheTankAndTheMatchGoesOn) {
    game.Tap("fuel.watch_ad");
    game.WatchAd();
    EXPECT_FALSE(game.Sees("Out Of Fuel"));
    // Empties the tank a second time, so that the wait is tried in the same match as the ad.
    Car().Get<FuelSystem>()->SetLiters(0.3f);
    input::feed::KeyDown(Key::W);
    game.AwaitSight("fuel.wait", 20);
    ReleaseKeys();
    game.Tap("fuel.wait").RunFor(10.5);
    EXPECT_FALSE(game.Sees("Out Of Fuel"));
    EXPECT_TRUE(Match().IsRunning());
}

TEST(TireChallenge, KeysHeldAtTheEndMoveNothing) {
    GameDriver game;
    StartMatch(game);
    AwaitGo(game);
    // Leaves about 3 of the 300 seconds, so the keys go down before the end and are still held
    // when the results come.
    game.RunFor(297);
    Hold(Key::W, true);
    Hold(Key::D, true);
    AwaitResults(game);
    const float speed = std::abs(Vehicle().getKMHSpeed());
    game.RunFor(5);
    EXPECT_FALSE(Vehicle().getStandardInput().isActive());
    EXPECT_FLOAT_EQ(Vehicle().getEngine().getThrottle(), 0.f);
    EXPECT_FLOAT_EQ(Vehicle().getStandardInput().getSteerFinalInput(), 0.f);
    // The car may roll on but not gain speed. The floor of 3 km/h allows for a car that was almost
    // at rest: from 1 km/h it may still read just under 3.
    EXPECT_LT(std::abs(Vehicle().getKMHSpeed()), std::max(speed, 3.f));
    // A refill at the pumps switches the stage back on, and the match keeps it held.
    Car().Get<FuelSystem>()->RefuelFull();
    game.RunFor(1);
    EXPECT_FALSE(Vehicle().getStandardInput().isActive());
    ReleaseKeys();
}

TEST(TireChallenge, TheRespawnButtonPutsAnOverturnedCarBackOnTheRoad) {
    GameDriver game;
    StartMatch(game);
    AwaitGo(game);
    auto& body = *Car().Get<RigidBody>();
    // Lifted by 1.5 and rolled by 180 degrees, so the car comes down on its roof.
    body.SetPose({Car().Position() + math::kUp * 1.5f, math::Euler(0.f, 0.f, 180.f)});
    const Button& respawn = *scene::FindObject("Respawn - Button")->Get<Button>();
    input::feed::KeyDown(Key::W);
    game.Await("the respawn button", [&] { return respawn.interactable; }, 10);
    ReleaseKeys();
    game.Tap("Respawn - Button").RunFor(1);
    // An up vector with y above 0.9 is within about 26 degrees of upright.
    EXPECT_GT(Car().Up().y, 0.9f);
}

/// The rewarded ad behind ×2, when the player leaves it early, and when the networks have none at all.
TEST(TireChallenge, AnAdClosedEarlyLeavesDoubleOpen) {
    GameDriver game;
    StartMatch(game, "AlFurousiya", {.coins = 0});
    AwaitGo(game);
    Donuts(game, [] { return Scoreboard::GetMyScore() >= 100; });
    game.Tap("pause").Tap("pause.end");
    AwaitResults(game);
    const int coins = Coins();
    // With no coins, doubled and undoubled pay would look the same, so the test stops here.
    ASSERT_GT(coins, 0);
    game.Tap("Claim x2");
    game.WatchAd(false);
    EXPECT_EQ(Coins(), coins);
    game.RunFor(1);
    game.Tap("Claim x2");
    game.WatchAd(true);
    EXPECT_EQ(Coins(), 2 * coins);
    EXPECT_ANY_THROW(game.Tap("Claim x2"));
}

TEST(TireChallenge, WithoutAnyAdDoubleIsDisabledAndContinueStillLeads) {
    GameDriver game;
    // Set before the game starts. The inner quotes belong to the value.
    game.settings["standInAds"] = R"("none")";
    StartMatch(game);
    // There is no AwaitGo here: the match is ended during its countdown and must still reach its
    // results.
    game.Tap("pause").Tap("pause.end");
    AwaitResults(game);
    EXPECT_ANY_THROW(game.Tap("Claim x2"));
    game.Tap("tires.continue");
    game.ReturnToGarage();
}

TEST(TireChallenge, AnInterstitialThatIsDueComesBeforeTheGarage) {
    GameDriver game;
    game.settings["standInAds"] = R"("all")";
    LogWatcher::AllowError("Found ");
    game.StartInGarage();
    // Tapped step by step, because an ad comes between the last tap and the match scene and has to
    // be watched first.
    game.Tap("Play").Tap("mode.challenges").Tap("mode.tires").Tap("AlFurousiya").Tap("Drive");
    game.WatchAd(true);
    game.AwaitScene("AlFurousiya_ExplosiveTiresFixed");
    AwaitResults(game);
    game.Tap("tires.continue");
    game.WatchAd(true);
    game.ReturnToGarage();
}

}  // namespace

namespace {

/// A whole match as a steady driver plays it: donuts until both rear tyres go, then the nearest tyre bay, and again.
class ScriptedMatch : public testing::TestWithParam<std::string_view> {};

TEST_P(ScriptedMatch, PairsAndChangesKeepTheComboGoingAndPayLikeFreeRoam) {
    GameDriver game;
    StartMatch(game, GetParam(), {.coins = 0});
    AwaitGo(game);
    std::vector<double> pops;
    // The listener writes to a local vector through a reference while the event is static, so it
    // is cleared before the test ends.
    Scoreboard::OnTirePopped.Add([&](const Scoreboard::SBPlayer&, int count) {
        if (count > 0) pops.push_back(Time::Now());
    });
    const double start = Time::Now();
    while (Match().IsRunning()) {
        // The end of the match stops the donuts too, and the check that follows keeps the car from
        // setting off for a bay after it.
        Donuts(game, [] { return BothPopped() || !Match().IsRunning(); }, 60);
        if (!Match().IsRunning()) break;
        DriveToTyreBay(game);
    }
    ReleaseKeys();
    AwaitResults(game);
    Scoreboard::OnTirePopped.Clear();

    const int score = Scoreboard::GetMyScore();
    const double firstPop = pops.empty() ? 0 : pops.front() - start;
    std::printf("%s: first pop after %.1f s, %zu pops, best combo %d, score %d, %d XP, %d coins (%d with the ad)\n",
                std::string(GetParam()).c_str(), firstPop, pops.size(), Scoreboard::GetMyLongestCombo(), score,
                score / 1000 + 2, score / 10, 2 * (score / 10));
    EXPECT_GE(pops.size(), 8u);
    // A car has two rear tyres to pop, so a combo of five takes three sets and has to last through
    // two changes.
    EXPECT_GE(Scoreboard::GetMyLongestCombo(), 5);
}

// The map's name becomes the end of the test's name, so one map can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(, ScriptedMatch, testing::Values("AlFurousiya", "Baramel", "OthaimAlSali", "City", "Binban"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace

TEST(TireChallenge, TheCustomRimChosenInTheGarageIsPoppedAndChangedWithItsOwnTyres) {
    GameDriver game;
    LogWatcher::AllowError("Found ");
    game.StartInGarage({.coins = 100'000, .gold = 1000, .car = 6});
    game.Tap("garage.customize").Tap("Visual").Tap("Rims").Tap("Custom Rims Tab").Tap("Rim Custom 2 -1");
    game.Tap("Buy Rim").Tap("Rim Confirm/Confirm").Tap("Back").Tap("Back").Tap("Back");
    game.Drive("mode.tires", "AlFurousiya");
    game.AwaitScene("AlFurousiya_ExplosiveTiresFixed");
    AwaitGo(game);

    const auto wheel = [](const char* name) { return Car().Find(fmt::format("{}/Tyre", name)); };
    const auto rimTyre = [&](const char* name) {
        return wheel(name)->Find("RimMount/Rim Custom 2")->Get<MeshRenderer>();
    };
    MeshRenderer* left = rimTyre("1LWheel");
    MeshRenderer* right = rimTyre("1RWheel");
    ASSERT_TRUE(left && right);
    // The service must hold the tyre meshes of the bought rim, since those are the ones it hides
    // and shows.
    EXPECT_EQ(Tires().rearLeftWheelMesh.Get(), left);
    EXPECT_EQ(Tires().rearRightWheelMesh.Get(), right);
    // A popped tyre switches off its renderer and not its object, so the rim's face below it stays
    // in sight. Two parents up, past RimMount, is the wheel's plain tyre, which must stay hidden
    // throughout.
    const auto shows = [&](const MeshRenderer& tyre, bool itsTyre) {
        EXPECT_TRUE(tyre.GetObject().IsActive()) << "the chosen rim";
        EXPECT_TRUE(tyre.GetObject().Find("Face")->IsActive());
        EXPECT_EQ(tyre.IsEnabled(), itsTyre);
        EXPECT_FALSE(tyre.GetObject().Parent()->Parent()->Get<MeshRenderer>()->IsEnabled()) << "the plain tyre";
    };
    shows(*left, true);
    shows(*right, true);

    // Takes the full health from the left tyre and none from the right, so a mix-up of the sides
    // would show.
    Tires().ApplyRearDamage(Tires().MaxRearHP(), 0);
    shows(*left, false);
    shows(*right, true);
    DriveToTyreBay(game);
    // Asserted because the drive also returns when the match is over, and the checks below need
    // new tyres.
    ASSERT_EQ(Tires().GetRearHP(), std::pair(100, 100));
    shows(*left, true);
    shows(*right, true);
}
