/*
 * Covers what surrounds the scoring in a tire match: the clock, the countdown and car spawn, the
 * arrow to the nearest station, the pop effects and the results panel. The tests build each piece
 * by hand on one shared canvas and read back what a player would see, such as label texts and
 * which objects are active. Components that read their fields on waking are added to an inactive
 * holder, which is switched on once the fields are set. Two further fixtures build on the first
 * one for the guide and for the effects.
 */
#include "engine/math/Rotation.h"
#include "engine/scene/Time.h"
#include "engine/ui/Ui.h"
#include "game/modes/tires/fx/TireFXManager.h"
#include "game/modes/tires/fx/TireScorePopupUI.h"
#include "game/modes/tires/match/GameNetworkManager.h"
#include "game/modes/tires/match/ResultsUI.h"
#include "game/modes/tires/match/UI_Timer.h"
#include "game/modes/tires/scoring/SafeArea.h"
#include "game/modes/tires/scoring/Scoreboard.h"
#include "game/modes/tires/wear/TireService.h"
#include "game/modes/tires/widgets/SafeAreaGuideHUD.h"
#include "game/playerdata/DataHandler.h"
#include "support/EngineTest.h"

namespace {

class TireMatch : public EngineTest {
protected:
    // Created with the fixture's base, so the constructors of the derived fixtures can already
    // place widgets on it.
    Object& canvas = ui::HudCanvas("UICanvas").GetObject();
};

TEST_F(TireMatch, TheTimerShowsMinutesAndSecondsRoundedUp) {
    auto& timer = scene::NewObject("Timer").Add<UI_Timer>();
    timer.label = ui::Label(canvas);
    // 59.2 seconds round up to 60 and carry into the minutes as "1:00". The clock therefore shows
    // "0:00" only when no time is left.
    for (const auto& [seconds, shown] : {std::pair(300.f, "5:00"), {59.2f, "1:00"}, {0.f, "0:00"}, {61.f, "1:01"}}) {
        timer.UpdateTime(seconds);
        EXPECT_EQ(timer.label->GetText(), shown);
    }
}

TEST_F(TireMatch, AMatchStartsAfterItsDelayAndEndsOnceWithTheClock) {
    // No templates are given, so no car can be spawned. The match reports that and still runs its
    // clock.
    LogWatcher::ExpectError("carPrefabs is empty");
    auto& match = scene::NewManager<GameNetworkManager>();
    // A negative delay counts as none: the only tick is 0 and the match runs after a single frame.
    match.startDelay = -2.f;
    match.matchSeconds = 2;
    std::vector<int> ticks;
    int ends = 0;
    match.OnPreCountdownTick.Add(match, [&](int s) { ticks.push_back(s); });
    match.OnMatchEnded.Add(match, [&] { ++ends; });
    Step();
    EXPECT_TRUE(match.IsRunning());
    EXPECT_THAT(ticks, testing::ElementsAre(0));
    RunFor(3);
    EXPECT_TRUE(match.Ended());
    // The clock has already ended the match, so this second end must not raise the event again.
    match.EndMatchNow();
    EXPECT_EQ(ends, 1);
}

TEST_F(TireMatch, AMatchEndedDuringTheCountdownNeverStarts) {
    LogWatcher::ExpectError("carPrefabs is empty");
    auto& match = scene::NewManager<GameNetworkManager>();
    int starts = 0;
    match.OnMatchStarted.Add(match, [&] { ++starts; });
    RunFor(1);
    match.EndMatchNow();
    // Long enough for the countdown to run out if ending the match had not cancelled it.
    RunFor(5);
    EXPECT_EQ(starts, 0);
    EXPECT_FALSE(match.IsRunning());
}

/// The spawn takes the record's car, within the templates, at the point that its kind of car uses.
TEST_F(TireMatch, TheSpawnKeepsTheCarIndexWithinTheTemplatesAndFallsBackToTheUsualPoint) {
    // Without a signed-in player the record cannot be saved, which the spawn does not need.
    LogWatcher::AllowError("Local Save FAILED");
    LogWatcher::AllowError("Account slot save failed");
    DataHandler& store = scene::NewManager<DataHandler>();
    // There are two templates, so 7 is brought down to the last, "Police", and -3 up to the first,
    // "Coupe".
    for (const auto& [current, name] : {std::pair(7, "Police"), {-3, "Coupe"}}) {
        store.inGameData->CurrentCar = current;
        Object& holder = scene::NewObject("Match Holder");
        holder.SetActive(false);
        auto& match = holder.Add<GameNetworkManager>();
        match.carPrefabs = {{"Coupe", [](Object&) {}}, {"Police", [](Object&) {}}};
        // The second template is a police car, but no point of its own is set for that kind, so it
        // too has to appear at the usual point, x = 5.
        match.policeVehicleIndices = {1};
        match.spawnPoint = scene::NewObject("Spawn", {{5.f, 0.f, 0.f}});
        // Activation spawns the car at once: it is checked before any frame has run.
        holder.SetActive(true);
        ASSERT_TRUE(match.car);
        EXPECT_EQ(match.car->name, name);
        EXPECT_EQ(match.car->Position().x, 5.f);
        holder.Destroy();
        Step();
    }
}

/// Worn tyres, a car at the origin facing +z, and a station wherever the test puts it.
class Guide : public TireMatch {
protected:
    Guide() {
        tires = car.Add<TireService>();
        guide = scene::NewObject("Guide").Add<SafeAreaGuideHUD>();
        guide->carRoot = car;
        guide->tireService = tires;
        guide->arrow = ui::Icon(canvas, "navigation").GetRect();
        guide->distanceText = ui::Label(canvas);
        Step();
    }

    bool Shown() const { return guide->arrow->GetObject().IsActiveSelf(); }
    // The angle is read in the range from 0 to 360, so a clockwise quarter turn of -90 comes back
    // as 270.
    float ArrowRoll() const { return math::ToEuler(guide->arrow->GetObject().LocalRotation()).z; }

    Object& station = scene::NewObject("Station", {{0.f, 0.f, 100.f}});
    // Bound to a component of the station, so it has to be declared after it.
    SafeArea& area = station.Add<SafeArea>();
    Object& car = scene::NewObject("Car");
    Ref<TireService> tires;
    Ref<SafeAreaGuideHUD> guide;
};

TEST_F(Guide, ShowsOnceTheTyresAreWornBelowNinetyPercentAndNotAtTheStation) {
    // Exactly 90 on both sides is not yet worn enough. One point less on one tire is, with the
    // other still at 90.
    tires->rearLeftHP = tires->rearRightHP = 90;
    Step();
    EXPECT_FALSE(Shown());
    tires->rearLeftHP = 89;
    Step();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(guide->distanceText->GetText(), "100 m");
    EXPECT_NEAR(ArrowRoll(), 0.f, 0.01f);

    // Four metres from its centre the car counts as being at the station, and the guide hides
    // although the tires are still worn.
    car.SetPosition({0.f, 0.f, 96.f});
    Step();
    EXPECT_FALSE(Shown());
}

TEST_F(Guide, TheArrowTurnsTowardsAStationToTheRightButNotForHalfADegree) {
    tires->rearLeftHP = 10;
    station.SetPosition({100.f, 0.f, 0.f});
    Step();
    EXPECT_NEAR(ArrowRoll(), 270.f, 0.01f);  // -90 degrees: clockwise on screen
    // At 100 m to the side, 0.7 m is a turn of about 0.4 degrees. The arrow ignores it and keeps
    // its old angle, since following it would miss 270 by far more than the tolerance.
    station.SetPosition({100.f, 0.f, 0.7f});
    Step();
    EXPECT_NEAR(ArrowRoll(), 270.f, 0.01f);
}

/// The popup layer and the effects manager, with a label for the banner.
class PopEffects : public TireMatch {
protected:
    PopEffects() {
        Object& holder = scene::NewObject("Effects");
        holder.SetActive(false);
        popups = holder.Add<TireScorePopupUI>();
        popups->popupRoot = RectTransform::Of(ui::Group(canvas, "Popups"));
        // The template is a name and a function that fills a new object, here with a label in a
        // stack. Each popup the pool has to create is built by it.
        popups->popupPrefab = {"Popup", [](Object& root) { ui::Label(ui::Stack(root)); }};
        effects = holder.Add<TireFXManager>();
        auto& banner = ui::Stack(canvas);
        effects->bigComboRoot = banner.GetRect();
        effects->bigComboLabel = ui::Label(banner);
        effects->bigComboGroup = banner.GetObject().GetOrAdd<CanvasGroup>();
        // One rectangle serves for all three starting points, as these tests do not look at where
        // popups appear.
        effects->tirePopStartPoint = effects->comboStartPoint = effects->tireScoreStartPoint = banner.GetRect();
        holder.SetActive(true);
        Step();
    }

    bool BannerShown() const { return effects->bigComboRoot->GetObject().IsActiveSelf(); }

    Ref<TireScorePopupUI> popups;
    Ref<TireFXManager> effects;
};

TEST_F(PopEffects, TheBannerComesAtMilestonesOnlyAndRestartsWithTheNewNumber) {
    // 4 and 6 lie above the milestone 3 and still show nothing, so a banner needs an exact hit and
    // not just a large enough combo.
    for (const auto& [combo, banner] :
         {std::pair(2, false), {4, false}, {6, false}, {3, true}, {5, true}, {10, true}}) {
        effects->OnTirePop(combo, 100);
        Step();
        EXPECT_EQ(BannerShown(), banner) << combo;
        if (banner) RunFor(0.5);
        if (banner) EXPECT_EQ(effects->bigComboLabel->GetText(), fmt::format("COMBO x{}!", combo));
        // Counted from half a second after the pop, so the banner's full duration has passed and
        // the next round starts with it hidden.
        RunFor(effects->bigComboDuration + 0.1);
        EXPECT_FALSE(BannerShown());
    }
    EXPECT_EQ(Time::Scale(), 1.f);
}

TEST_F(PopEffects, PopupsAreReusedAndALayerSwitchedOffReturnsThemToThePoolAtFullAlpha) {
    effects->OnTirePop(2, 150);
    // One pop of a running combo puts up three popups at once.
    EXPECT_EQ(popups->ActiveCount(), 3);
    RunFor(popups->lifetime + 0.1);
    EXPECT_EQ(popups->ActiveCount(), 0);
    EXPECT_EQ(popups->PooledCount(), 3);

    effects->OnTirePop(2, 150);
    // The second pop empties the pool and creates nothing new, which the label count confirms.
    // Inactive objects are searched too, because the banner may be hidden.
    EXPECT_EQ(popups->PooledCount(), 0);
    EXPECT_EQ(scene::FindAll<Label>(Search::IncludeInactive).size(), 4u);  // three popups and the banner
    // Stops the layer while the popups are still on their way, so they go back by being cut off
    // and not by reaching their end.
    RunFor(0.3);
    popups->SetEnabled(false);
    EXPECT_EQ(popups->ActiveCount(), 0);
    EXPECT_EQ(popups->PooledCount(), 3);
    // A popup returned halfway through its fade would otherwise come back faint the next time it
    // is used.
    for (const CanvasGroup* group : scene::FindAll<CanvasGroup>(Search::IncludeInactive)) {
        if (group->GetObject().name == "Popup") EXPECT_EQ(group->alpha, 1.f);
    }
}

TEST_F(PopEffects, ADestroyedPooledPopupIsReplacedFromTheTemplate) {
    popups->Show("+1 Tire", effects->tirePopStartPoint.Get());
    const Ref<Object> first = scene::FindObject("Popup");
    RunFor(popups->lifetime + 0.1);
    ASSERT_EQ(popups->PooledCount(), 1);
    // Destroyed from outside, the popup leaves a dead entry in the pool. Show has to discard it
    // and build a new popup, which leaves one active and none pooled.
    first->Destroy();
    Step();
    popups->Show("+1 Tire", effects->tirePopStartPoint.Get());
    EXPECT_EQ(popups->ActiveCount(), 1);
    EXPECT_EQ(popups->PooledCount(), 0);
}

/// Without a record there is nothing to credit, but the results still show and lead on.
TEST_F(TireMatch, WithoutARecordTheResultsStillShowAndTheirButtonsWork) {
    Scoreboard::SetLocalPlayer(1, "You");
    // Scored before the panel opens, as the results read the local player's row.
    Scoreboard::AddScore(1, 12'345);
    Object& holder = scene::NewObject("Results");
    holder.SetActive(false);
    auto& results = holder.Add<ResultsUI>();
    auto& panel = ui::Dialog(canvas, "");
    results.panelRoot = panel.GetObject();
    results.xpText = ui::Label(panel);
    results.coinsText = ui::Label(panel);
    results.resultMyScoreText = ui::Label(panel);
    results.continueButton = ui::Button(panel, "Continue");
    results.claimX2Btn = ui::Button(panel, "Claim");
    holder.SetActive(true);
    Step();
    EXPECT_FALSE(panel.GetObject().IsActiveSelf());

    results.ShowResults();
    EXPECT_TRUE(panel.GetObject().IsActiveSelf());
    EXPECT_EQ(results.resultMyScoreText->GetText(), "12,345");
    EXPECT_EQ(results.xpText->GetText(), "14");
    // A tenth of the score, with the fraction dropped from 1,234.5.
    EXPECT_EQ(results.coinsText->GetText(), "1,234");
    EXPECT_NO_THROW(Tap("Continue"));
    // The button locks after its first tap, so the results cannot be left twice.
    EXPECT_FALSE(results.continueButton->interactable);
}

}  // namespace
