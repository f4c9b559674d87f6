/*
 * Builds the challenges page with a `ChallengesManager` on it, which gets each tab's button and
 * list. The lists also go into `garage.challengeLists`, in the order of the `addTab` calls: daily,
 * weekly, long-term.
 */
#include "content/screens/garage/ChallengesPanel.h"

#include "content/screens/garage/GarageLayout.h"
#include "game/shell/hub/ChallengesManager.h"
#include "game/shell/hub/GarageManager.h"

void BuildChallengesPanel(GarageLayout& garage) {
    auto& page = garage.AddHubPage(Tr("challenges.title"));
    garage.hub.challengesPanel = page.GetObject();

    auto& tabs = ui::TabStrip(page);
    const auto addTab = [&](const char* key, Ref<Button>& button, Ref<Object>& content) {
        button = ui::Tab(tabs, Tr(key));
        content = garage.challengeLists.emplace_back(ui::List(page))->GetObject();
    };
    // The content fields do not follow the tabs' names: `tabGameplay` holds the daily list,
    // `tabAccountLanguage` the weekly one and `tabSupport` the long-term one.
    auto& manager = page.GetObject().Add<ChallengesManager>();
    addTab("challenges.daily", manager.DailyTabBtn, manager.tabGameplay);
    addTab("challenges.weekly", manager.WeeklyTabBtn, manager.tabAccountLanguage);
    addTab("challenges.long_term", manager.LongTermTabBtn, manager.tabSupport);
}
