/*
 * Drives the tandem mode as a player would, from the main menu through the stage list, the
 * countdown and the chase behind a recorded ghost to the results, and tries out the panel that
 * records and replays runs. A stage moves from the countdown to waiting for the throttle, then to
 * racing and finished, and the tests wait for these states instead of counting seconds. The mode
 * object is replaced when a stage is picked, so it is looked up afresh for each check. Saved data,
 * log counts and files in the replay folder show what a stage left behind.
 */
#include <gmock/gmock.h>

#include "content/scenes/TandemScene.h"
#include "engine/core/Format.h"
#include "engine/input/InputFeed.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/platform/Files.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoad.h"
#include "engine/scene/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/driverview/replay/ReplayManager.h"
#include "game/economy/wallet/TopBarHUD.h"
#include "game/modes/tandem/TandemDriftMode.h"
#include "game/modes/tandem/TandemGhost.h"
#include "game/modes/tandem/TandemRecorderUI.h"
#include "game/modes/tandem/TandemReplaySaver.h"
#include "game/modes/tandem/TandemStageData.h"
#include "game/online/LobbyManager.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/SavedData.h"
#include "game/shell/session/GameManager.h"
#include "game/shell/session/UIManager.h"
#include "game/vehicle/Vehicle.h"
#include "net/rooms/Client.h"
#include "support/GameDriver.h"
#include "support/LogWatcher.h"
#include "support/TandemChaser.h"

namespace {

using TandemMode::TandemDriftMode;
using State = TandemDriftMode::State;

constexpr const char* kScene = "Baramel_Tandem";

// Looks the mode up on every call, because a reference kept from before a stage is picked would
// point to the old instance. There must be an instance when it is called.
TandemDriftMode& Mode() {
    return *TandemDriftMode::Instance();
}

Object& Car() {
    return *GameManager::Instance()->car;
}

void ReleaseKeys() {
    TandemChaser::ReleaseKeys();
}

/// From the main menu to the stage list of the tandem scene.
void OpenTandem(GameDriver& game) {
    game.Tap("Play").Tap("mode.challenges").Tap("mode.tandem");
    // The scene's arrival does not yet mean that its list can be used, so both are awaited in
    // turn.
    game.AwaitScene(kScene);
    game.AwaitSight("Stage List");
}

/// Taps a stage in the list and steps until its drive has begun.
void PickStage(GameDriver& game, std::string_view name) {
    // The mode that runs behind the list is remembered, since the list's scene and the stage's
    // have the same name and only a new instance shows that the stage has begun. In between there
    // may be no instance at all, which is why the pointer is tested first.
    const Ref<TandemDriftMode> before = TandemDriftMode::Instance();
    game.Tap(name);
    game.Await("the stage's drive", [&] {
        const TandemDriftMode* mode = TandemDriftMode::Instance();
        return mode && mode != before.Get() && scene::Name() == kScene && !game.Sees("Stage List");
    });
}

TEST(Tandem, AStageChasedToItsEndPaysKeepsItsScoreAndStarsAndOpensTheNext) {
    GameDriver game;
    game.StartInGarage({.coins = 0, .xp = 2});
    OpenTandem(game);
    EXPECT_TRUE(game.CanTap("Stage List/First Chase"));
    EXPECT_TRUE(game.Sees("Stage List/tandem_2/LockIcon"));
    // Seeded before the stage is picked, so that what is drawn at random comes out the same on
    // each run.
    Random::Shared().Seed(2);
    PickStage(game, "First Chase");
    game.Await("the countdown", [] { return Mode().GetState() == State::Countdown; });
    // The position is taken while the countdown runs and the gas is pressed straight after, so the
    // car must stay within half a metre of it until GO.
    const Vec3 start = Car().Position();
    input::feed::KeyDown(Key::W);
    game.Await("GO!", [] { return Mode().GetState() == State::WaitingForThrottle; }, 10);
    EXPECT_LT(math::Distance(Car().Position(), start), 0.5f) << "the gas moved the car during the countdown";
    // The key is still down from the countdown, and that counts as the first throttle: the race
    // starts without a new press.
    game.RunFor(0.2);
    EXPECT_EQ(Mode().GetState(), State::Racing);
    TandemChaser::ChaseToTheEnd(game);
    // Rounded to a whole number here, as the results, the leaderboard log and the stage list are
    // all compared with this value.
    const int score = static_cast<int>(std::lround(Mode().TandemScore()));
    // A chase by keys alone earns the first star.
    ASSERT_GE(score, 35);

    // The grant and the results each pay the stage's coins and XP, and the claim its coins once more.
    game.AwaitSight("Results/Continue").RunFor(5);
    EXPECT_EQ(game.TextOf("Results/Points/Value"), Format::Grouped(score));
    // The results hand the drive to the boards, with the stage's best as the tandem score of both periods.
    EXPECT_EQ(LogWatcher::Count(fmt::format("[LeaderboardIntegration] Submitted TandemHighScore: {}", score)), 1);
    game.Tap("Results/Claim");
    constexpr int kCoins = 60;
    constexpr int kXp = 10;
    // In numbers, 60 coins from the grant, 60 from the results and 60 from the claim make 180. The
    // XP goes from 2 to 24, as the claim does not repeat the stage's ten.
    EXPECT_EQ(SavedData::TryGetPlayerData()->coins, 3 * kCoins);
    EXPECT_EQ(SavedData::TryGetPlayerData()->WholeXP(), 2 + kXp + kXp + 2);
    game.Tap("Results/Continue");
    game.ReturnToGarage();
    // Read again in the garage, so that the top bar is compared with the balance as it stands now,
    // both here and after the restart.
    const int coins = SavedData::TryGetPlayerData()->coins;
    const int xp = SavedData::TryGetPlayerData()->WholeXP();
    // The invitation to the game's page comes once a run after a drive, in the top bar's place.
    game.Tap("Social Invitation/Close");
    EXPECT_EQ(game.TextOf("Top Bar/Coins"), TopBarHUD::Abbrev(coins));
    EXPECT_EQ(game.TextOf("Top Bar/XP"), TopBarHUD::Abbrev(xp));

    game.Restart();
    game.AwaitQuietGarage();
    EXPECT_EQ(game.TextOf("Top Bar/Coins"), TopBarHUD::Abbrev(coins));
    EXPECT_EQ(game.TextOf("Top Bar/XP"), TopBarHUD::Abbrev(xp));
    OpenTandem(game);
    EXPECT_EQ(game.TextOf("Stage List/tandem_1/HighScoreText"), score > 0 ? Format::Grouped(score) : "---");
    EXPECT_FALSE(game.Sees("Stage List/tandem_1/LockIcon"));
    // The first star is lit and the second is not, so the chase has to score enough for one star
    // but not for two. A change to the chaser's driving or to the star limits can upset this as
    // well as a fault in the list.
    const Object* stars = scene::FindObject("tandem_1")->FindDescendant("Stars");
    EXPECT_TRUE(stars->Child(0)->IsActive());
    EXPECT_FALSE(stars->Child(1)->IsActive());
    // Finishing a stage opens only the one after it: the second is free now, the third still
    // locked.
    EXPECT_FALSE(game.Sees("Stage List/tandem_2/LockIcon"));
    EXPECT_TRUE(game.Sees("Stage List/tandem_3/LockIcon"));
    // Starts the newly opened stage and leaves it by the pause menu, which must lead back to the
    // list with that stage still open.
    PickStage(game, "Tight Eights");
    game.Tap("pause").Tap("tandem.stages");
    game.AwaitSight("Stage List");
    EXPECT_TRUE(game.CanTap("Stage List/tandem_2/Stage Button"));
}

/// From the main menu through the countdown of the first stage, to the ghost's start.
void StartFirstStage(GameDriver& game) {
    game.StartInGarage();
    // The ghost's look is drawn at random.
    Random::Shared().Seed(2);
    OpenTandem(game);
    PickStage(game, "First Chase");
    // Stops short of the race on purpose: the ghost stands until the first throttle, so each test
    // decides for itself when the chase begins.
    game.Await("GO!", [] { return Mode().GetState() == State::WaitingForThrottle; }, 15);
}

// How strongly the red flash shows at this moment, with 0 for not at all.
float FlashAlpha() {
    return scene::FindObject("CollisionFlash")->Get<CanvasGroup>()->alpha;
}

TEST(Tandem, AWarningShowsWhileTheCarIsAheadOrTooFarBehindAndGoesInAZone) {
    GameDriver game;
    StartFirstStage(game);
    input::feed::KeyDown(Key::W);
    // A short press of the gas is enough to start the race; after it the car is left to roll.
    game.RunFor(0.3);
    input::feed::KeyUp(Key::W);
    ASSERT_EQ(Mode().GetState(), State::Racing);
    EXPECT_FALSE(game.Sees("TOO FAR!"));
    // On the handbrake, the car falls behind the ghost; a chase brings it back into a zone; and standing still again,
    // the ghost comes round towards it.
    input::feed::KeyDown(Key::Space);
    game.AwaitSight("TOO FAR!", 20);
    EXPECT_EQ(game.TextOf("x1"), "x1");
    input::feed::KeyUp(Key::Space);
    TandemChaser chaser;
    // The condition drives as well as checks: each time it is asked, the chaser takes one more
    // step towards the ghost, until the warning goes or the time is up.
    game.Await(
        "a zone again",
        [&] {
            chaser.Step(game);
            return !game.Sees("TOO FAR!");
        },
        30);
    // The chaser may have left keys down, and they would work against the handbrake pressed next.
    ReleaseKeys();
    input::feed::KeyDown(Key::Space);
    game.AwaitSight("GET BEHIND!", 60);
    EXPECT_TRUE(game.Sees("--"));
    input::feed::KeyUp(Key::Space);
}

TEST(Tandem, TouchingTheGhostWipesTheScoreWithARedFlash) {
    GameDriver game;
    StartFirstStage(game);
    // Into the ghost's flank: the bodies collide, so only side by side do they come this close.
    ASSERT_TRUE(TandemChaser().Touch(game));
    // Less than half a point is taken as wiped, since the score is a fraction and would be shown
    // as 0 when rounded.
    EXPECT_LT(Mode().TandemScore(), 0.5f);
    EXPECT_GT(FlashAlpha(), 0.3f);
    game.RunFor(0.5);
    // Compared with exactly 0: the flash has to be gone completely within the half second, not
    // just be faint.
    EXPECT_EQ(FlashAlpha(), 0.f);
}

TEST(Tandem, AnInterstitialThatIsDueComesBeforeTheDriveAsForTheOtherSoloModes) {
    GameDriver game;
    // Set before the start, so that the game launches with ads that can be due.
    game.settings["standInAds"] = R"("all")";
    game.StartInGarage();
    game.RunFor(0.2);
    game.Tap("Play").Tap("mode.challenges").Tap("mode.tandem");
    // While the ad is still to be watched, the drive is already marked as solo and no room
    // connection has been made.
    EXPECT_TRUE(*LobbyManager::isSolo);
    EXPECT_FALSE(rooms::Client::Get().IsConnected());
    // The ad is left early, and the drive must come all the same.
    game.WatchAd(false);
    game.AwaitScene(kScene);
    game.AwaitSight("Stage List");
    // Inactive objects are searched too, so the replay manager must be absent from the scene and
    // not merely hidden.
    EXPECT_EQ(scene::Find<ReplayManager>(Search::IncludeInactive), nullptr);
    EXPECT_FALSE(game.Sees("Replay"));
}

TEST(Tandem, ALockedRowDoesNothing) {
    GameDriver game;
    game.StartInGarage();
    OpenTandem(game);
    // Kept for comparison: if the tap did start a stage, a new mode would take this one's place.
    const Ref<TandemDriftMode> mode = TandemDriftMode::Instance();
    EXPECT_FALSE(game.CanTap("Stage List/tandem_3/Stage Button"));
    const Object* locked = scene::FindObject("tandem_3");
    ASSERT_NE(locked, nullptr);
    // A locked row's button cannot be tapped by name, so the touch goes to the middle of the row
    // on the screen, and the second after it gives a wrongly started load time to show.
    game.TapAt(locked->Get<RectTransform>()->ScreenRect().Center());
    game.RunFor(1);
    EXPECT_TRUE(game.Sees("Stage List"));
    EXPECT_EQ(TandemDriftMode::Instance(), mode.Get());
    EXPECT_EQ(*TandemDriftMode::NextStage, nullptr);
}

TEST(Tandem, AStageWithABrokenRunWarnsOnceAndLeavesTheCarFreeUntilThePauseMenuEndsTheDrive) {
    GameDriver game;
    game.StartInGarage();
    // The JSON breaks off in the middle of its first frame, so the file is there but cannot be
    // parsed.
    files::WriteAtomically(TandemMode::TandemReplaySaver::ReplayFolder() / "broken_run.json", R"({"frames":[{"t":)");
    // A copy of the first stage, so that the changed file name does not get into the stage list
    // that other tests share.
    auto stage = std::make_shared<TandemMode::TandemStageData>(*TandemStages()->stages.front());
    stage->replayFilename = "broken_run";
    *TandemDriftMode::NextStage = stage;
    // The helper for opening the mode is not used here, because it waits for the stage list, and
    // with a stage already chosen the list does not come up.
    game.Tap("Play").Tap("mode.challenges").Tap("mode.tandem");
    game.AwaitScene(kScene);
    game.RunFor(2);
    EXPECT_EQ(LogWatcher::Count("Corrupt replay ignored"), 1);
    EXPECT_EQ(LogWatcher::Count("cannot be played"), 1);
    // Without a run to play, the attempt never gets as far as the countdown, but the car must
    // still answer the gas.
    EXPECT_EQ(Mode().GetState(), State::WaitingForCar);
    EXPECT_FALSE(game.Sees("Stage List"));
    const Vec3 start = Car().Position();
    game.Press("Gas").RunFor(2);
    game.Release("Gas");
    EXPECT_GT(math::Distance(Car().Position(), start), 3.f);
    game.EndDrive();
}

TEST(Tandem, EndingTheDriveDuringAnAttemptStopsTheGhostAndPaysOnlyTheDrive) {
    GameDriver game;
    StartFirstStage(game);
    game.Press("Gas").RunFor(3);
    game.Release("Gas");
    ASSERT_EQ(Mode().GetState(), State::Racing);
    game.Tap("pause").Tap("pause.end");
    game.AwaitSight("Results/Continue");
    EXPECT_EQ(Mode().GetState(), State::Finished);
    // Ending the drive must also take down what belongs to the attempt: the ghost stops, and its
    // display and arrow are gone.
    EXPECT_FALSE(Mode().Ghost()->IsPlaying());
    EXPECT_EQ(Mode().Hud(), nullptr);
    EXPECT_EQ(Mode().Arrow(), nullptr);
    // Three more seconds give a late stage payment the chance to show up before the progress is
    // checked.
    game.RunFor(3);
    const auto& stages = SavedData::TryGetPlayerData()->tandemProgress.stages;
    // No stage may be marked as completed; a player without any recorded progress passes as well.
    EXPECT_TRUE(std::ranges::none_of(stages, [](const auto& stage) { return stage.completed; }));
    game.Tap("Results/Continue");
    game.ReturnToGarage();
}

TEST(Tandem, AfterItsResultsTheDryTanksGarageChoiceLeavesWithoutPayingAgain) {
    GameDriver game;
    StartFirstStage(game);
    input::feed::KeyDown(Key::W);
    // The press only sets the ghost off. With the keys released the car does not follow, and the
    // stage ends when the ghost's run does.
    game.RunFor(0.3);
    ReleaseKeys();
    game.Await("the end of the run", [] { return Mode().GetState() == State::Finished; }, 120);
    game.AwaitSight("Results/Continue");
    EXPECT_FALSE(game.Sees("pause"));
    EXPECT_FALSE(game.Sees("Gas"));
    // Taken once the results are up, so anything paid by leaving would show as a difference.
    const int coins = SavedData::TryGetPlayerData()->coins;
    // Called directly, as the pause button is already hidden behind the results. The half second
    // after it leaves time for a second payment to appear.
    GameManager::Instance()->uiManager->LeaveRoom();
    game.RunFor(0.5);
    EXPECT_EQ(SavedData::TryGetPlayerData()->coins, coins);
    game.ReturnToGarage();
}

TEST(TandemRecorder, SavesOnlyANamedRunOfTenFramesOrMoreAndPlaysBackOnlyAFileThatIsThere) {
    GameDriver game;
    game.StartInGarage();
    OpenTandem(game);
    PickStage(game, "First Chase");
    // The panel keeps clear of the corner's buttons, the car door's too, which shows while the car stands.
    const Rect panel = scene::FindObject("M")->Get<RectTransform>()->ScreenRect();
    // The door button is switched on by hand, and one step is run so that the layout is up to date
    // before the rectangles are compared.
    Object& door = *scene::FindObject("UICanvas")->FindDescendant("Exit Car");
    door.SetActive(true);
    game.Step();
    for (const Object* corner : {&door, scene::FindObject("pause")}) {
        ASSERT_NE(corner, nullptr);
        EXPECT_FALSE(panel.Overlaps(corner->Get<RectTransform>()->ScreenRect())) << corner->name;
    }
    door.SetActive(false);
    const auto folder = TandemMode::TandemReplaySaver::ReplayFolder();
    game.Tap("GHOSTS");
    EXPECT_TRUE(game.Sees("No replays yet."));
    game.Tap("CLOSE");

    // Started and stopped at once, which gives a recording of fewer than the ten frames needed to
    // save.
    game.Tap("● START REC").Tap("RecUI/M/B");
    // The number of frames is not fixed, so the text is compared with what the recorder holds.
    EXPECT_EQ(game.TextOf("St"),
              fmt::format("Stopped — {} frames", scene::Find<TandemMode::TandemRecorderUI>()->Frames().size()));
    game.Tap("SAVE REPLAY").Type("I", "short").Tap("SAVE");
    EXPECT_EQ(game.TextOf("St"), "Not enough data!");
    // The recording is still too short, yet a name of spaces brings the message about the name:
    // the name is checked before the frames.
    game.Type("I", "   ").Tap("SAVE");
    EXPECT_EQ(game.TextOf("St"), "Enter a name!");
    game.Tap("CANCEL");

    // Saving while it records stops the recording and keeps what it took.
    game.Tap("● START REC").RunFor(2);
    // The start button has turned into the stop button and shows the time recorded so far.
    EXPECT_EQ(game.TextOf("RecUI/M/B"), "● STOP 00:02");
    // This name would lead out of the replay folder, so saving must fail. The dialog stays open
    // with the recording intact, and the next name is typed into the same field.
    game.Tap("SAVE REPLAY").Type("I", "../SaveSlots/AccountSlots").Tap("SAVE");
    EXPECT_EQ(game.TextOf("St"), "Failed!");
    game.Type("I", "evening").Tap("SAVE");
    EXPECT_EQ(game.TextOf("St"), "Saved \"evening\"!");
    EXPECT_FALSE(game.Sees("Sv"));
    const auto* recorder = scene::Find<TandemMode::TandemRecorderUI>();
    EXPECT_FALSE(recorder->IsRecording());
    // The file must hold as many frames as the recorder still has in memory, so none was lost when
    // saving stopped the recording.
    EXPECT_EQ(TandemMode::TandemReplaySaver::Load("evening")->frameCount, static_cast<int>(recorder->Frames().size()));

    // Its own ghost plays beside the stage's, which goes on.
    game.Tap("GHOSTS").Tap("Play evening");
    EXPECT_EQ(game.TextOf("St"), "Ghost: \"evening\"");
    game.RunFor(0.2);
    EXPECT_TRUE(game.Sees("STOP GHOST"));
    EXPECT_TRUE(Mode().Ghost()->IsPlaying());
    game.Tap("STOP GHOST");
    EXPECT_EQ(game.TextOf("St"), "Stopped");

    // The files are changed behind the panel's back, so opening the list again has to read the
    // folder anew: evening is gone and broken has appeared.
    files::Remove(folder / "evening.json");
    files::WriteAtomically(folder / "broken.json", "{\"frames\":[");
    game.Tap("GHOSTS");
    EXPECT_FALSE(game.Sees("evening"));
    // A damaged file is still listed, fails only when it is played, and can be deleted like any
    // other.
    game.Tap("Play broken");
    EXPECT_EQ(game.TextOf("St"), "Failed!");
    EXPECT_EQ(LogWatcher::Count("Corrupt replay ignored"), 1);
    game.Tap("GHOSTS").Tap("Delete broken");
    EXPECT_TRUE(game.Sees("No replays yet."));
}

TEST(Tandem, TheGhostWaitsWhereItStandsUntilTheFirstThrottle) {
    GameDriver game;
    game.StartInGarage();
    OpenTandem(game);
    PickStage(game, "First Chase");
    game.Await("GO!", [] { return Mode().GetState() == State::WaitingForThrottle; }, 10);
    // Taken at GO and compared after fifteen idle seconds; five centimetres allow for tiny
    // movements but not for a slow drift.
    const Vec3 start = Mode().Ghost()->GhostTransform()->position;
    game.RunFor(15);  // a player who takes a while to start
    ASSERT_EQ(Mode().GetState(), State::WaitingForThrottle);
    EXPECT_LT(math::Distance(Mode().Ghost()->GhostTransform()->position, start), 0.05f) << "the ghost drifted away";
}

TEST(TandemRecorder, SavingARunLeavesTheStageGoingUntilTheGhostsRunEnds) {
    GameDriver game;
    game.StartInGarage();
    OpenTandem(game);
    PickStage(game, "First Chase");
    game.Await("GO!", [] { return Mode().GetState() == State::WaitingForThrottle; }, 10);
    input::feed::KeyDown(Key::W);
    game.Await("the chase", [] { return Mode().GetState() == State::Racing; });
    game.Tap("● START REC").RunFor(3);
    game.Tap("SAVE REPLAY").Type("I", "mid_stage").Tap("SAVE");
    EXPECT_EQ(game.TextOf("St"), "Saved \"mid_stage\"!");
    game.RunFor(3);
    // Saving ended the recording alone; the stage is still racing and no results have come up.
    EXPECT_EQ(Mode().GetState(), State::Racing);
    EXPECT_FALSE(game.Sees("Results"));
    // What ends the stage is the end of the ghost's run.
    input::feed::KeyUp(Key::W);
    // The gas has been released, so this also shows that the ghost finishes its run without the
    // car behind it.
    game.Await("the ghost's last frame", [] { return !Mode().Ghost()->IsPlaying(); }, 120);
    game.AwaitSight("Results/Continue");
}

TEST(TandemRecorder, APlayedNameThatWasDeletedFromOutsideFails) {
    GameDriver game;
    game.StartInGarage();
    OpenTandem(game);
    PickStage(game, "First Chase");
    game.Tap("● START REC").RunFor(1);
    game.Tap("SAVE REPLAY").Type("I", "gone").Tap("SAVE");
    // The list is opened before the file is removed, so that the row is still there to tap
    // although nothing is left to load.
    game.Tap("GHOSTS");
    files::Remove(TandemMode::TandemReplaySaver::ReplayFolder() / "gone.json");
    game.Tap("Play gone");
    EXPECT_EQ(game.TextOf("St"), "Failed!");
    // After the failed load, the panel's own ghost must not be playing, not even the run that was
    // just recorded.
    EXPECT_FALSE(scene::Find<TandemMode::TandemRecorderUI>()->PreviewGhost()->IsPlaying());
}

}  // namespace
