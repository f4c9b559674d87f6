#include "content/screens/garage/FriendsPage.h"

#include "content/cars/Cars.h"
#include "content/economy/EconomyTables.h"
#include "content/screens/garage/GarageLayout.h"
#include "content/screens/garage/ProfilePage.h"
#include "engine/ui/Ui.h"
#include "game/shell/hub/GarageManager.h"
#include "game/shell/language/LocaleFontSwitcher.h"
#include "game/social/friends/FriendRows.h"
#include "game/social/friends/FriendsManager.h"
#include "game/social/friends/FriendsPanel.h"
#include "game/social/friends/FriendsProfilePanel.h"
#include "game/social/friends/FriendsSystem.h"

namespace {

constexpr float kRowHeight = 92;

Ref<Label> AddStat(Box& grid, const char* key) {
    auto& tile = ui::Card(grid).Gap(2).Pad({14, 10});
    ui::Note(tile, Tr(key)).FontSize(24);
    return ui::Title(tile, "0").FontSize(40);
}

void BuildFriendProfile(GarageLayout& garage, FriendsPanel& friends) {
    auto& dialog = ui::Dialog(*garage.popups, Tr("friends.profile_title"), 1560).Named("Friend Profile").Hidden();
    ui::CloseButton(ui::ContentOf(dialog)).Hides(dialog.GetObject());
    auto& panel = dialog.GetObject().Add<FriendsProfilePanel>();
    friends.friendsProfilePanel = panel;
    auto& stats = dialog.GetObject().Add<FriendsStatsShower>();
    panel.friendsStatsShower = stats;

    auto& row = ui::Row(dialog, 20).AlignItems(Align::Stretch);
    auto& card = ui::Card(row).Width(420).Gap(10).Pad(20);
    BuildProfileCard(card, panel).OnClick(panel, &FriendsProfilePanel::CopyFriendUserID);

    auto& right = ui::Column(row, 14).Grow();
    auto& grid = ui::Grid(right, 4, 96, 10);
    stats.longestDriftText = AddStat(grid, "profile.longest_drift");
    stats.highestSkarvelText = AddStat(grid, "profile.best_points");
    stats.distanceDrivenText = AddStat(grid, "profile.distance");
    stats.dailyLoginsText = AddStat(grid, "profile.daily_logins");
    stats.goldSpentText = AddStat(grid, "profile.gold_spent");
    stats.carsCollectedText = AddStat(grid, "profile.cars_collected");
    stats.mvpWins = AddStat(grid, "profile.mvp_wins");
    auto& bar = ui::CardRow(right).Gap(16);
    ui::Label(bar, Tr("profile.level"));
    stats.currentLvlTxt = ui::Title(bar, "0").FontSize(44).Width(80);
    stats.ImageFiller = ui::ProgressBar(ui::Column(bar).Grow(), theme::kGood, 16);
    stats.xptextonbar = ui::Label(bar, "0/0").Width(220).LeftToRight();
    stats.xptextonbar->format.direction = TextDirection::LeftToRight;
    stats.levels = economy::Levels();

    auto& lower = ui::Row(right, 14).AlignItems(Align::Stretch);
    BuildFavouriteCar(lower, stats, 150);
}

void BuildSearch(Box& tab, FriendsPanel& friends) {
    auto& search = ui::Row(tab, 12);
    friends.searchInputField = ui::InputField(search, Tr("friends.search_placeholder")).Named("Search Id").Grow();
    ui::PrimaryButton(search, Tr("friends.search"))
        .Named("Search")
        .WithIcon("search")
        .Width(260)
        .OnClick(friends, &FriendsPanel::TryToSearchFriends);

    auto& found = ui::CardRow(tab).Named("Search Result").Gap(16).Height(kRowHeight).Hidden();
    auto& result = found.GetObject().Add<SearchFriendsBar>();
    friends.searchFriendsBar = result;
    result.friendsPanel = friends;
    ui::Icon(found, "person_search", 44, theme::kAccent);
    result.nameText = ui::Heading(found).Grow().Ellipsis();
    result.nameText->mayBeCut = true;
    result.addFriendButton = ui::PrimaryButton(found, Tr("friends.add")).Named("Add").WithIcon("person_add").Width(240);
}

void BuildFriendsTab(GarageLayout& garage, Box& tab, FriendsPanel& friends) {
    BuildSearch(tab, friends);
    auto& head = ui::Row(tab, 12);
    ui::Heading(head, Tr("friends.list")).Grow();
    friends.friendsCountText = ui::Heading(head, "0 / 20").Named("Friends Count").LeftToRight();
    auto& list = ui::List(tab, 10).Grow();
    for (int i = 0; i < FriendsSystem::kFriendsListLimit; ++i) {
        auto& row = ui::CardRow(*list.content).Named("Friend " + std::to_string(i + 1)).Gap(16).Height(kRowHeight);
        row.GetObject().SetActive(false);
        auto& bar = row.GetObject().Add<FriendsBar>();
        ui::Icon(row, "person", 44, theme::kAccent);
        auto& text = ui::Column(row, 2).Grow();
        bar.nameText = ui::Heading(text).Ellipsis();
        bar.nameText->mayBeCut = true;
        bar.userID = ui::Note(text);
        bar.userID->format.direction = TextDirection::LeftToRight;
        bar.viewProfileButton =
            ui::Button(row, Tr("friends.profile")).Named("View Profile").WithIcon("badge").Width(230);
        bar.removeFriendButton = ui::IconButton(row, "person_remove").Named("Remove");
        friends.allFriendsBars.push_back(bar);
    }
    BuildFriendProfile(garage, friends);
}

void BuildRequestsTab(Box& tab, FriendRequestHandler& requests) {
    ui::Paragraph(tab, Tr("friends.requests_note"));
    auto& row = ui::CardRow(tab).Named("Request").Gap(16).Height(kRowHeight);
    row.GetObject().SetActive(false);
    auto& bar = row.GetObject().Add<FriendRequestBar>();
    ui::Icon(row, "person_add", 44, theme::kAccent);
    auto& text = ui::Column(row, 2).Grow();
    bar.nameText = ui::Heading(text).Ellipsis();
    bar.nameText->mayBeCut = true;
    bar.userID = ui::Note(text);
    bar.userID->format.direction = TextDirection::LeftToRight;
    bar.acceptButton = ui::PrimaryButton(row, Tr("friends.accept")).Named("Accept").WithIcon("check").Width(240);
    bar.rejectButton = ui::Button(row, Tr("friends.reject")).Named("Reject").WithIcon("close").Width(240);
    requests.allFriendRequestBars.push_back(bar);
}

}  // namespace

void BuildFriendsPage(GarageLayout& garage) {
    garage.AddShortcut("group", Tr("friends.title")).Named("Friends").OnClick(garage.hub, &GarageManager::ShowFriends);

    auto& page = garage.AddHubPage(Tr("friends.title")).Named("Friends Page");
    garage.hub.friendsPanel = page.GetObject();
    auto& tabs = page.GetObject().Add<FriendsManager>();
    auto& strip = ui::TabStrip(page).AlignSelf(Align::Start);
    tabs.FriendsTabBtn = ui::Tab(strip, Tr("friends.tab_friends")).Width(300);
    auto& requestsTab = ui::Tab(strip, Tr("friends.tab_requests")).Width(300);
    tabs.RequestsTabBtn = requestsTab;

    auto& friendsTab = ui::Column(page, theme::kGap).Grow().Named("Friends Tab");
    tabs.tabFriends = friendsTab.GetObject();
    auto& friends = friendsTab.GetObject().Add<FriendsPanel>();
    BuildFriendsTab(garage, friendsTab, friends);

    auto& requestsPage = ui::Column(page, theme::kGap).Grow().Justify(Align::Start).Named("Requests Tab").Hidden();
    tabs.tabRequests = requestsPage.GetObject();
    auto& requests = requestsPage.GetObject().Add<FriendRequestHandler>();
    requests.pendingRequestsText = ui::Label(requestsTab, "(0)").LeftToRight();
    BuildRequestsTab(requestsPage, requests);
}
