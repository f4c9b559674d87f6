/*
 * Pictures the tandem mode from its stage list through countdown, chase and results to the ghost
 * recorder. Helpers open the mode, pick the first stage and start the drive, and have to run in
 * that order. A chaser steers the car behind the ghost, but only while a test keeps stepping it.
 * Pictures of passing moments use a settle time of zero, so the moment is not over before the
 * shot.
 */
#include "engine/input/InputFeed.h"
#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/modes/tandem/TandemDriftMode.h"
#include "game/playerdata/SavedData.h"
#include "support/TandemChaser.h"
#include "tour/Tour.h"

namespace {

using TandemMode::TandemDriftMode;
using State = TandemDriftMode::State;

// Looks the instance up on each call, because picking a stage replaces it. There has to be one, so
// this is for use after the mode has opened.
TandemDriftMode& Mode() {
    return *TandemDriftMode::Instance();
}

void OpenTandem(GameDriver& game) {
    // The ghost's look is drawn at random.
    Random::Shared().Seed(2);
    game.Tap("Play").Tap("mode.challenges").Tap("mode.tandem");
    game.AwaitScene("Baramel_Tandem");
    game.AwaitSight("Stage List");
}

void PickFirstStage(GameDriver& game) {
    // The old mode is kept for comparison: an instance alone proves nothing, since one exists
    // already. Only a different one, with the stage list gone, means the drive has loaded.
    const Ref<TandemDriftMode> before = TandemDriftMode::Instance();
    game.Tap("tandem_1/Stage Button");
    game.Await("the stage's drive", [&] {
        const TandemDriftMode* mode = TandemDriftMode::Instance();
        return mode && mode != before.Get() && !game.Sees("Stage List");
    });
}

// The run begins with the throttle, so W is held for 0.3 s once the mode waits for it. It is then
// released, leaving the keys to whatever drives next.
void AwaitGoAndStart(GameDriver& game) {
    game.Await("GO!", [] { return Mode().GetState() == State::WaitingForThrottle; }, 15);
    input::feed::KeyDown(Key::W);
    game.RunFor(0.3);
    input::feed::KeyUp(Key::W);
}

}  // namespace

TEST_P(Tour, TandemStageList) {
    game.StartInGarage();
    auto& progress = SavedData::PlayerData().tandemProgress;
    // Progress goes in before the mode opens, so the list can show one stage with a score and one
    // open but unplayed.
    progress.GetStage("tandem_1") = {"tandem_1", 1'482, true, 3};
    progress.GetStage("tandem_2") = {"tandem_2", 0, true, 0};
    OpenTandem(game);
    Shoot("tandem-stages");
}

TEST_P(Tour, TandemCountdownChaseWarningsAndFlash) {
    game.StartInGarage();
    OpenTandem(game);
    PickFirstStage(game);
    game.Await("the countdown", [] { return Mode().GetState() == State::Countdown; }, 15);
    game.RunFor(0.4);
    Shoot("tandem-countdown", 0.f);

    AwaitGoAndStart(game);
    TandemChaser chaser;
    for (const char* zone : {"x3", "x2"}) {
        game.Await(
            zone,
            [&] {
                // The condition also does the driving: each check steers one step before it looks
                // for the zone.
                chaser.Step(game);
                return game.Sees(zone);
            },
            60);
        Shoot(std::string("tandem-chase-") + zone, 0.f);
    }
    // The chaser is no longer stepped from here. With Space held the car drops back, which brings
    // on the first warning and later the second.
    input::feed::KeyDown(Key::Space);
    game.AwaitSight("TOO FAR!", 20);
    Shoot("tandem-too-far", 0.f);
    game.AwaitSight("GET BEHIND!", 60);
    Shoot("tandem-get-behind", 0.f);
    TandemChaser::ReleaseKeys();
}

TEST_P(Tour, TandemFlash) {
    game.StartInGarage();
    OpenTandem(game);
    PickFirstStage(game);
    AwaitGoAndStart(game);
    ASSERT_TRUE(TandemChaser().Touch(game));
    Shoot("tandem-flash", 0.f);
}

TEST_P(Tour, TandemResults) {
    game.StartInGarage();
    OpenTandem(game);
    PickFirstStage(game);
    AwaitGoAndStart(game);
    TandemChaser chaser;
    game.Await(
        "the end of the run",
        [&] {
            // Stepped before the state is read, so the car is driven right up to the finish,
            // within the limit of 120.
            chaser.Step(game);
            return Mode().GetState() == State::Finished;
        },
        120);
    TandemChaser::ReleaseKeys();
    game.AwaitSight("Results/Continue");
    Shoot("tandem-results", 4);
}

TEST_P(Tour, TandemRecorder) {
    game.StartInGarage();
    OpenTandem(game);
    PickFirstStage(game);
    game.Tap("GHOSTS");
    Shoot("tandem-recorder-empty");
    game.Tap("CLOSE");
    game.Tap("RecUI/M/B");
    AwaitGoAndStart(game);
    // Gas stays pressed through the picture and is released only afterwards, so the shot catches
    // the recording with the car still under throttle.
    game.Press("Gas").RunFor(3);
    Shoot("tandem-recorder-recording", 0.f);
    game.Release("Gas");
    game.Tap("SAVE REPLAY").Type("I", "Evening run");
    Shoot("tandem-recorder-save");
    game.Tap("SAVE");
    game.Tap("GHOSTS");
    Shoot("tandem-recorder-list");
}
