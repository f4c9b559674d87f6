/*
 * Checks what the results screen pays and shows when a drive ends, with a real session, UI manager
 * and player store behind it. EndDrive passes a fixed result to the session, which opens the
 * screen and credits the drive; a test then taps the claim or continue buttons and compares the
 * wallet with the labels. Most tests step one frame before they end the drive, so the session is
 * running by then. The last test needs no scene and checks the text helpers alone.
 */
#include "engine/scene/Time.h"
#include "engine/ui/Ui.h"
#include "game/common/SessionResult.h"
#include "game/economy/missions/MissionsHandler.h"
#include "game/economy/missions/MissionsScriptableObject.h"
#include "game/economy/results/PostGameScreen.h"
#include "game/modes/points/SkarvelPointManager.h"
#include "game/playerdata/DataHandler.h"
#include "game/shell/session/GameManager.h"
#include "game/shell/session/UIManager.h"
#include "support/EngineTest.h"

namespace {

/// A results screen with the labels and buttons that the tests read, in a drive with a session.
class Results : public EngineTest {
protected:
    // Builds the screen first, then the session that points to it. The session gets one car whose
    // builder adds nothing and a bare spawn point, enough to run a drive without real content.
    Results() {
        const BuildScope scope;
        auto& canvas = ui::ScreenCanvas("Canvas");
        screen = canvas.GetObject().Add<PostGameScreen>();
        auto& root = ui::Column(canvas).Named("Root");
        screen->root = root.GetObject();
        screen->coinsText = ui::Label(root, "0").Named("Coins");
        screen->xpText = ui::Label(root, "0").Named("XP");
        screen->adUnavailableText = ui::Label(root, "no ad").Named("No Ad").GetObject();
        screen->claimBtn = ui::Button(root, "x1").Named("Claim");
        screen->claimX15Btn = ui::Button(root, "x1.5").Named("Claim 1.5");
        screen->claimX2Btn = ui::Button(root, "x2").Named("Claim 2");
        screen->continueBtn = ui::Button(root, "Continue").Named("Continue");

        session = scene::NewManager<GameManager>();
        session->Cars.push_back({"car", [](Object&) {}});
        session->spawnPoint = scene::NewObject("Spawn");
        session->postGame = screen;
        session->uiManager = scene::NewManager<UIManager>();
    }

    // Coins and XP are the values the tests vary; the rest of the result is fixed. The call can be
    // repeated to act out a second end of the same drive.
    void EndDrive(int coins, int xp) {
        session->EndSession({.trackName = "First Track",
                             .durationSeconds = 125.9f,
                             .driftPoints = 4200,
                             .tricksCount = 3,
                             .xpBase = xp,
                             .coinsBase = coins,
                             .longDriftChain = 12.5f,
                             .maxSpeedAchive = 151.f});
    }

    PlayerData& Progress() { return store.inGameData->playerData; }

    DataHandler& store = scene::NewManager<DataHandler>();
    Ref<PostGameScreen> screen;
    Ref<GameManager> session;
};

// Opening the screen already pays the 40 coins, and a claim pays them once more, which makes 80.
// XP goes from 10 to 12 because the screen adds 2 of its own.
TEST_F(Results, OpeningCreditsTheDriveAndOneClaimPaysTheCoinsAgain) {
    Step();
    EndDrive(40, 10);
    EXPECT_TRUE(session->postGameOpen);
    EXPECT_EQ(Time::Scale(), 0.f);
    EXPECT_EQ(Progress().coins, 40);
    EXPECT_EQ(Progress().WholeXP(), 12);
    // The time scale is 0 while the screen is open, so the labels have to reach their values
    // without the help of scaled time.
    RunFor(5);
    EXPECT_EQ(TextOf("Coins"), "40");
    EXPECT_EQ(TextOf("XP"), "12");
    EXPECT_TRUE(Sees("No Ad") && !Sees("Claim 2"));

    Tap("Claim");
    // After a claim the button can't be tapped again, and a direct call to Claim is refused as
    // well, so the wallet stays at 80.
    EXPECT_ANY_THROW(Tap("Claim"));
    screen->Claim(2);
    EXPECT_EQ(Progress().coins, 80);
    RunFor(1);
    EXPECT_EQ(TextOf("Coins"), "80") << "the screen shows less than the wallet got";

    // A new result opens a new claim. Show pays 5, then 5 x 1.5 = 7.5 is paid as 8, which gives 93
    // in total.
    screen->Show({.coinsBase = 5});
    screen->Claim(1.5f);
    EXPECT_EQ(Progress().coins, 80 + 5 + 8);
}

// Three ends of one drive have to count as one, for the wallet and for the mission that counts
// coins. The second comes while the results are open, the third after they were closed.
TEST_F(Results, TheDrivePaysOnceEvenAfterTheResultsWereClosed) {
    auto missions = std::make_shared<MissionsScriptableObject>();
    missions->allTimeMissions = {{.missionID = "coins", .missionType = MissionType::Coins, .targetValue = 1000}};
    scene::NewManager<MissionsHandler>().missions = missions;
    Step();
    EndDrive(40, 10);
    EndDrive(40, 10);
    Tap("Continue");
    EXPECT_FALSE(session->postGameOpen || Sees("Root"));
    EXPECT_EQ(Time::Scale(), 1.f);

    EndDrive(40, 10);  // As the left-room call or the idle end would, later in the same scene.
    EXPECT_FALSE(Sees("Root"));
    EXPECT_EQ(Progress().coins, 40);
    // Read from the asset itself: the handler advances the asset's own all-time entries, so a
    // second count would show here as 80.
    EXPECT_EQ(missions->allTimeMissions[0].currentProgress, 40);
}

TEST_F(Results, AClaimAfterAnAdNeedsARouterAndLeavesTheClaimOpen) {
    Step();
    EndDrive(40, 0);
    // Opening the screen without ads already shows this notice. It is hidden first so that its
    // return can be put down to the tap.
    screen->adUnavailableText->SetActive(false);
    Tap("Claim 1.5");
    EXPECT_TRUE(Sees("No Ad"));
    EXPECT_FALSE(screen->Claimed());
    EXPECT_EQ(LogWatcher::Count("[PostGameScreen] AdMobManager not initialized"), 1);
}

// The fixture links the session to the UI manager but not the other way round, and LeaveRoom needs
// that second link to end the drive.
TEST_F(Results, LeavingFromTheMenuEndsTheDriveWithItsPointsAndAtMostFourXP) {
    session->uiManager->gameManager = session;
    auto& points = scene::NewManager<SkarvelPointManager>();
    Step();
    points.AddPoints(50'000);
    // The session has earned 10 XP by points. With that pinned down, the upper bound of 6 below
    // shows that leaving doesn't pass the session's XP on.
    ASSERT_EQ(points.XPThisSession(), 10);
    session->uiManager->LeaveRoom();
    RunFor(1);
    ASSERT_TRUE(session->postGameOpen);
    EXPECT_EQ(screen->Current().driftPoints, 50'000);
    EXPECT_EQ(screen->Current().coinsBase, points.CoinsThisSession());
    // The screen adds its 2 XP to the 1 to 4 that leaving grants.
    EXPECT_GE(screen->Current().xpBase, 3);
    EXPECT_LE(screen->Current().xpBase, 6);
}

// Fractions of a second are dropped, so 125.9 reads 02:05, and minutes run past 59 instead of
// turning into hours, so 3600 reads 60:00.
TEST(ResultTexts, TimesAndPlacesReadAsTheScreenShowsThem) {
    const std::pair<float, const char*> times[] = {{125.9f, "02:05"}, {3600.f, "60:00"}, {0.f, "00:00"}};
    for (const auto& [seconds, text] : times) EXPECT_EQ(PostGameScreen::FormatTime(seconds), text);
    const std::pair<int, const char*> places[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {11, "11th"},
                                                  {12, "12th"}, {13, "13th"}, {22, "22th"}, {0, "0th"}};
    for (const auto& [place, text] : places) EXPECT_EQ(PostGameScreen::PlaceString(place), text);
}

}  // namespace
