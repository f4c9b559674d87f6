/*
 * Loads the friends list, a searched player and the incoming requests from FriendsSystem and puts
 * them into rows that already exist. Both components read when enabled and again whenever a friend
 * status changes, and they stop listening when disabled. Replies come through callbacks, which
 * hold a Ref to the component and do nothing once it is gone.
 */
#include "game/social/friends/FriendsPanel.h"

#include <fmt/format.h>

#include "engine/ui/Label.h"
#include "engine/ui/widgets/InputField.h"
#include "game/common/EventHandler.h"
#include "game/social/friends/FriendRows.h"
#include "game/social/friends/FriendsProfilePanel.h"
#include "game/social/friends/FriendsSystem.h"

void FriendsPanel::OnEnable() {
    if (searchInputField) searchInputField->SetTextWithoutNotify("");
    if (searchFriendsBar) searchFriendsBar->GetObject().SetActive(false);
    TryToGetAllFriends();
    // Paired with the removals in OnDisable; the panel is enabled repeatedly and would otherwise
    // subscribe again each time.
    EventHandler::OnFriendStatusChanged.Add(*this, &FriendsPanel::TryToGetAllFriends);
    EventHandler::OnViewFriendProfile.Add(*this, &FriendsPanel::ShowFriendProfile);
}

void FriendsPanel::OnDisable() {
    EventHandler::OnFriendStatusChanged.Remove(*this);
    EventHandler::OnViewFriendProfile.Remove(*this);
}

void FriendsPanel::TryToGetAllFriends() {
    Log::Warning("Trying to get all friends...");
    Ref<FriendsPanel> self = this;
    // Reads may overtake each other, as a removal reads again while an older read is still on its way.
    const int serial = ++readSerial;
    // If reads 1 and 2 are both under way, readSerial is 2, so the reply to read 1 is ignored
    // whether it comes first or last. A failed read leaves the rows and the count as they were.
    FriendsSystem::Instance()->GetAllFriends(
        [self, serial](const std::vector<ProfileData>& friends) {
            if (self && serial == self->readSerial) self->OnGetFriendsSuccess(friends);
        },
        [] { Log::Info("Failed to get friends list"); });
}

void FriendsPanel::OnGetFriendsSuccess(const std::vector<ProfileData>& friends) {
    Log::Warning("Get All friends Success. Total friends: {}", friends.size());
    // SearchFriendsBar checks this number against the friend limit before it sends a request.
    _numberOfFriends = static_cast<int>(friends.size());
    if (friendsCountText) friendsCountText->SetText(fmt::format("{} / 20", friends.size()));
    // Goes over the rows, not the friends, so that leftover rows are hidden: with 3 friends and 5
    // rows, the last 2 go dark. Friends beyond the last row count in the label but aren't shown.
    for (size_t i = 0; i < allFriendsBars.size(); ++i) {
        FriendsBar* row = allFriendsBars[i];
        if (!row) continue;
        row->GetObject().SetActive(i < friends.size());
        if (i < friends.size()) row->Setup(friends[i]);
    }
}

void FriendsPanel::TryToSearchFriends() {
    if (!searchInputField) return;
    Ref<FriendsPanel> self = this;
    FriendsSystem::Instance()->SearchUserById(
        searchInputField->GetText(),
        [self](const ProfileData& profile) {
            if (self) self->ShowOnUI(profile);
        },
        [self] {
            if (self) self->NotFound();
        });
}

void FriendsPanel::ShowOnUI(const ProfileData& profile) {
    Log::Warning("Found user: {}", profile.playerName);
    if (searchFriendsBar) searchFriendsBar->GetObject().SetActive(true);
    if (searchInputField) searchInputField->SetTextWithoutNotify("");
    if (searchFriendsBar) searchFriendsBar->Setup(profile);
}

void FriendsPanel::NotFound() {
    Log::Info("User not found");
    if (searchInputField) searchInputField->SetTextWithoutNotify("");
    if (searchFriendsBar) searchFriendsBar->GetObject().SetActive(false);
}

// Reached through the event that a FriendsBar raises, so rows need no reference to this panel.
void FriendsPanel::ShowFriendProfile(const ProfileData& profile) {
    if (friendsProfilePanel) friendsProfilePanel->Setup(profile);
}

void FriendRequestHandler::OnEnable() {
    GetPendingRequests();
    EventHandler::OnFriendStatusChanged.Add(*this, &FriendRequestHandler::GetPendingRequests);
}

void FriendRequestHandler::OnDisable() {
    EventHandler::OnFriendStatusChanged.Remove(*this);
}

void FriendRequestHandler::GetPendingRequests() {
    Log::Warning("trying to get incoming friend requests...");
    Ref<FriendRequestHandler> self = this;
    FriendsSystem::Instance()->GetPendingIncomingRequests([self](const std::vector<ProfileData>& requests) {
        if (!self) return;
        Log::Info("Get pending requests success. Total pending requests: {}", requests.size());
        if (self->pendingRequestsText) self->pendingRequestsText->SetText(fmt::format("({})", requests.size()));
        // Stops at the shorter of the two lists, while the label gives the full number: 5 requests
        // and 3 rows show "(5)" and fill 3 rows.
        for (size_t i = 0; i < requests.size() && i < self->allFriendRequestBars.size(); ++i) {
            self->CreateFriendRequestBar(requests[i], static_cast<int>(i));
        }
    });
}

void FriendRequestHandler::CreateFriendRequestBar(const ProfileData& request, int index) {
    // at() throws for an index past the rows; the loop in GetPendingRequests keeps within them.
    FriendRequestBar* row = allFriendRequestBars.at(index);
    if (!row) return;
    row->GetObject().SetActive(true);
    row->Setup(request);
}
