/*
 * Exercises the garage hub and what surrounds it: panels, the new-car announcement, the top bar,
 * map choice and the country list. The fixture gives the hub plain objects as panels, so tests
 * read its state from which of them are active. Tests that need player data add a DataHandler
 * themselves, and changes made through SavedData then show up in the bar's labels.
 */
#include "engine/platform/Preferences.h"
#include "engine/text/Language.h"
#include "engine/ui/Ui.h"
#include "game/common/EventHandler.h"
#include "game/common/maps/MapNames.h"
#include "game/economy/wallet/TopBarHUD.h"
#include "game/online/ModeManager.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/SavedData.h"
#include "game/shell/hub/GarageManager.h"
#include "game/social/countries/CountryDataHandler.h"
#include "support/EngineTest.h"

using testing::ElementsAre;

namespace {

/// A hub with bare panels, and no data store.
class Hub : public EngineTest {
protected:
    Hub() {
        // Every panel starts inactive, so one that is active later was switched on by the hub.
        for (Ref<Object>* panel :
             {&hub.garageMainPanel, &hub.storePanel, &hub.profilePanel, &hub.modeSelectionPanel, &hub.multiplayerPanel,
              &hub.overlayPanel, &hub.NewCarAddedPanel, &hub.topBarRoot, &hub.rewardsNotificationDot}) {
            *panel = hub.GetObject().AddChild("Panel");
            (*panel)->SetActive(false);
        }
        // The first visit announces the new car. A stored count of 1 makes the next visit the
        // second, which announces nothing, so the tests begin with the menu free.
        Preferences::SetInt("GarageOpenCount", 1);
        Step();
    }

    // Initialised before the constructor body runs, which fills in the panels before the first
    // frame.
    GarageManager& hub = scene::NewObject("Hub").Add<GarageManager>();
};

TEST_F(Hub, ShowsOnePanelAtATimeAndKnowsWhenTheMenuIsFree) {
    EXPECT_TRUE(hub.IsGarageMainMenuCleanForPopup());
    // The main panel stays up behind the store, whereas the mode selection replaces it and hides
    // the top bar too.
    hub.ShowByName("store");
    EXPECT_TRUE(hub.garageMainPanel->IsActive());
    hub.ShowByName("ModeSelection");
    EXPECT_TRUE(hub.modeSelectionPanel->IsActive() && !hub.garageMainPanel->IsActive() && !hub.topBarRoot->IsActive());

    hub.ShowMultiplayerPanel();
    // Going back returns the top bar but leaves the multiplayer panel up, so the menu does not yet
    // count as free for a popup.
    hub.Back();
    EXPECT_TRUE(hub.topBarRoot->IsActive() && hub.multiplayerPanel->IsActive());
    EXPECT_FALSE(hub.IsGarageMainMenuCleanForPopup());

    hub.ShowProfilePanel();
    // The profile panel is not among those this call hides; the top bar is.
    hub.HideAllPanels();
    EXPECT_TRUE(hub.profilePanel->IsActive() && !hub.topBarRoot->IsActive());
    EventHandler::RaiseDailyRewardReady(true);
    EXPECT_TRUE(hub.rewardsNotificationDot->IsActive());
}

TEST_F(Hub, AnnouncesTheNewCarOnTheFirstAndEveryThirdVisitAndAfterTheCalendar) {
    // Closing the calendar brings up the new car whatever the visit count: the stored 1 would not
    // have done so.
    hub.ShowRamadanRewards();
    hub.CloseRewards();
    EXPECT_TRUE(hub.NewCarAddedPanel->IsActive());

    Preferences::Delete("GarageOpenCount");
    std::vector<int> announced;
    for (int visit = 1; visit <= 9; ++visit) {
        // Hidden again before each visit, so that the check below sees only what this visit did.
        hub.NewCarAddedPanel->SetActive(false);
        hub.CheckAndShowNewCarPanel();
        if (hub.NewCarAddedPanel->IsActive()) announced.push_back(visit);
    }
    EXPECT_THAT(announced, ElementsAre(1, 3, 6, 9));
}

TEST_F(Hub, TheTopBarAbbreviatesAndFollowsAllButXp) {
    // The unit is chosen before rounding to one decimal, so 999,999 becomes 1000K and not 1M. A
    // trailing .0 is dropped, and negative amounts get separators instead of a unit.
    const std::pair<int64_t, const char*> cases[] = {{999, "999"},       {1'000, "1K"},         {1'500, "1.5K"},
                                                     {999'999, "1000K"}, {12'340'000, "12.3M"}, {2'500'000'000, "2.5B"},
                                                     {-1'500, "-1,500"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(TopBarHUD::Abbrev(value), text);

    Canvas& canvas = ui::ScreenCanvas("Canvas");
    auto& bar = canvas.GetObject().Add<TopBarHUD>();
    bar.cash = ui::Label(canvas);
    // Starts at "0" and has to stay there, although 70 XP are added below.
    bar.xp = ui::Label(canvas, "0");
    scene::NewObject("Store").Add<DataHandler>();
    SavedData::AddCoins(2'500);
    SavedData::AddXP(70);
    Step();
    EXPECT_EQ(bar.cash->GetText(), "2.5K");
    EXPECT_EQ(bar.xp->GetText(), "0");
}

TEST_F(Hub, AMapIsStoredEvenWithoutItsHighlightButABadIndexChangesNothing) {
    auto& store = scene::NewObject("Store").Add<DataHandler>();
    auto& modes = hub.GetObject().Add<ModeManager>();
    // One outline for five maps: index 0 has a highlight, 4 is a valid map without one, and 5 is
    // out of range.
    modes.greenOutlines = {hub.storePanel};
    modes.SelectScene(0);
    EXPECT_THROW(modes.SelectScene(5), std::invalid_argument);
    // The failed call must leave the outline of map 0 lit, so the index is checked before any
    // outline changes.
    EXPECT_TRUE(hub.storePanel->IsActive());
    modes.SelectScene(4);
    EXPECT_EQ(store.sceneName, "Binban");
    EXPECT_FALSE(hub.storePanel->IsActive());

    language::Select("ar");
    EXPECT_EQ(MapNames::Display("Othaim Al Sali").Resolve(), "عثيم السلي");
    EXPECT_EQ(MapNames::Display("No Such Map").Resolve(), "No Such Map");
}

TEST_F(Hub, CountriesKeepTheirIndexesWhenAFlagIsMissing) {
    // The flags are few and out of order, so they can only be matched by their code and not by
    // position.
    CountryDataHandler::Initialize({}, std::vector<Sprite>{{nullptr, "zw"}, {nullptr, "za"}, {nullptr, "af"}});
    const auto describe = [](int index) {
        return CountryDataHandler::GetCountryNameByIndex(index) + "/" +
               CountryDataHandler::GetCountryFlagByIndex(index).name;
    };
    // Somalia has no flag but keeps index 156, so South Africa stays at 157. Valid indexes run
    // from 0 to 191, and those on either side give empty text.
    EXPECT_THAT((std::vector{describe(-1), describe(0), describe(156), describe(157), describe(191), describe(192)}),
                ElementsAre("/", "Afghanistan/af", "Somalia/", "South Africa/za", "Zimbabwe/zw", "/"));
}

}  // namespace
