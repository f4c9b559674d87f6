/*
 * Builds the friends page with its two tabs, and the dialog that shows a friend's profile. Rows
 * are made in advance and hidden, and their labels and buttons are handed to components such as
 * FriendsBar and FriendRequestBar. FriendsPanel is shared by the search, the list and the profile
 * dialog, so it is created before any of them. The add, view, remove, accept and reject buttons
 * are only stored in fields here and get no click action in these builders.
 */
#include "content/screens/garage/FriendsPage.h"

#include "content/cars/Cars.h"
#include "content/economy/EconomyTables.h"
#include "content/screens/garage/GarageLayout.h"
#include "content/screens/garage/ProfilePage.h"
#include "engine/ui/Ui.h"
#include "game/common/language/LocaleFontSwitcher.h"
#include "game/shell/hub/GarageManager.h"
#include "game/social/friends/FriendRows.h"
#include "game/social/friends/FriendsManager.h"
#include "game/social/friends/FriendsPanel.h"
#include "game/social/friends/FriendsProfilePanel.h"
#include "game/social/friends/FriendsSystem.h"

namespace {

constexpr float kRowHeight = 104;

/// A row for one player: an icon, the name and the short id, with room after them for the row's buttons.
Box& AddPlayerRow(Object& parent, std::string name, std::string icon, Ref<Label>& nameText, Ref<Label>& userID) {
    // The two Ref parameters are outputs: both are assigned before the row is returned, so the
    // caller can pass them on to whichever component drives the row.
    auto& row = ui::CardRow(parent).Named(std::move(name)).Gap(16).Height(kRowHeight);
    ui::Icon(row, std::move(icon), 44, theme::kAccent);
    auto& text = ui::Column(row, 2).Grow();
    nameText = ui::Heading(text).Ellipsis();
    // A long name is shortened with an ellipsis, so it cannot push the buttons out of the row.
    nameText->mayBeCut = true;
    userID = ui::Note(text);
    // Keeps the characters of the id in order when the interface language runs from right to left.
    userID->format.direction = TextDirection::LeftToRight;
    return row;
}

void BuildFriendProfile(GarageLayout& garage, FriendsPanel& friends) {
    auto& dialog = ui::Dialog(*garage.popups, Tr("friends.profile_title"), 1560).Named("Friend Profile").Hidden();
    ui::CloseButton(ui::ContentOf(dialog)).Hides(dialog.GetObject());
    auto& panel = dialog.GetObject().Add<FriendsProfilePanel>();
    friends.friendsProfilePanel = panel;
    // Has to exist before BuildStatistics and BuildFavouriteCar, which both work on it further
    // down.
    auto& stats = dialog.GetObject().Add<FriendsStatsShower>();
    panel.friendsStatsShower = stats;

    auto& row = ui::Row(dialog, 20).AlignItems(Align::Stretch);
    auto& card = ui::Card(row).Width(420).Gap(10).Pad(20);
    BuildProfileCard(card, panel).OnClick(panel, &FriendsProfilePanel::CopyFriendUserID);

    auto& right = ui::Column(row, 14).Grow();
    BuildStatistics(right, stats.labels, 96);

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

    // There is a single result row, so a search can show one player at a time. It stays hidden
    // until there is something to show.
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
    // The 20 is written by hand, while the number of rows comes from kFriendsListLimit, so a new
    // limit means changing this text too.
    friends.friendsCountText = ui::Heading(head, "0 / 20").Named("Friends Count").LeftToRight();
    auto& list = ui::List(tab, 10).Grow();
    // One row for each place in the list, so none has to be created later. Object names count from
    // 1 but allFriendsBars from 0: "Friend 1" is entry 0.
    for (int i = 0; i < FriendsSystem::kFriendsListLimit; ++i) {
        Ref<Label> name;
        Ref<Label> id;
        auto& row = AddPlayerRow(*list.content, "Friend " + std::to_string(i + 1), "person", name, id);
        // Switched off before its component is added, so the bar's fields are filled while the row
        // is inactive and no empty row shows.
        row.GetObject().SetActive(false);
        auto& bar = row.GetObject().Add<FriendsBar>();
        bar.nameText = name;
        bar.userID = id;
        bar.viewProfileButton =
            ui::Button(row, Tr("friends.profile")).Named("View Profile").WithIcon("badge").Width(230);
        bar.removeFriendButton = ui::IconButton(row, "person_remove").Named("Remove");
        friends.allFriendsBars.push_back(bar);
    }
    BuildFriendProfile(garage, friends);
}

void BuildRequestsTab(Box& tab, FriendRequestHandler& requests) {
    ui::Paragraph(tab, Tr("friends.requests_note"));
    Ref<Label> name;
    Ref<Label> id;
    auto& row = AddPlayerRow(tab, "Request", "person_add", name, id);
    row.GetObject().SetActive(false);
    auto& bar = row.GetObject().Add<FriendRequestBar>();
    bar.nameText = name;
    bar.userID = id;
    bar.acceptButton = ui::PrimaryButton(row, Tr("friends.accept")).Named("Accept").WithIcon("check").Width(240);
    bar.rejectButton = ui::Button(row, Tr("friends.reject")).Named("Reject").WithIcon("close").Width(240);
    // The list receives just this one bar, so the tab has room for one request at a time.
    requests.allFriendRequestBars.push_back(bar);
}

}  // namespace

void BuildFriendsPage(GarageLayout& garage) {
    garage.AddShortcut("group", Tr("friends.title")).Named("Friends").OnClick(garage.hub, &GarageManager::ShowFriends);

    auto& page = garage.AddHubPage(Tr("friends.title")).Named("Friends Page");
    // Despite the field's name, the hub receives the whole page here, not the FriendsPanel
    // component, which sits on the first tab.
    garage.hub.friendsPanel = page.GetObject();
    auto& tabs = page.GetObject().Add<FriendsManager>();
    auto& strip = ui::TabStrip(page).AlignSelf(Align::Start);
    tabs.FriendsTabBtn = ui::Tab(strip, Tr("friends.tab_friends")).Width(300);
    // Kept in a variable because the count of pending requests is added inside this tab further
    // down.
    auto& requestsTab = ui::Tab(strip, Tr("friends.tab_requests")).Width(300);
    tabs.RequestsTabBtn = requestsTab;

    auto& friendsTab = ui::Column(page, theme::kGap).Grow().Named("Friends Tab");
    tabs.tabFriends = friendsTab.GetObject();
    auto& friends = friendsTab.GetObject().Add<FriendsPanel>();
    BuildFriendsTab(garage, friendsTab, friends);

    // Hidden at first, so the page opens with the friends list.
    auto& requestsPage = ui::Column(page, theme::kGap).Grow().Justify(Align::Start).Named("Requests Tab").Hidden();
    tabs.tabRequests = requestsPage.GetObject();
    auto& requests = requestsPage.GetObject().Add<FriendRequestHandler>();
    requests.pendingRequestsText = ui::Label(requestsTab, "(0)").LeftToRight();
    BuildRequestsTab(requestsPage, requests);
}
