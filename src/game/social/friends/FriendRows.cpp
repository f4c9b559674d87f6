/*
 * Fills the rows for friends, search results and invitations, and sends their button clicks on to
 * FriendsSystem. Each row keeps the profile from its latest Setup, and its handlers read that
 * profile at the time of the click. When a request completes, the status event is raised, on which
 * the friends and requests tabs read their lists again.
 */
#include "game/social/friends/FriendRows.h"

#include "engine/ui/Label.h"
#include "engine/ui/widgets/Button.h"
#include "game/common/EventHandler.h"
#include "game/common/language/LocaleFontSwitcher.h"
#include "game/social/friends/FriendsPanel.h"
#include "game/social/friends/FriendsSystem.h"

namespace {

constexpr size_t kShownIdLength = 8;

/// Raises the change, and hides `row` when it is still there.
void AfterChange(Ref<Object> row, bool hideRow) {
    EventHandler::OnFriendStatusChanged.Raise();
    if (hideRow && row) row->SetActive(false);
}

}  // namespace

std::string ShortId(const std::string& playerID) {
    // An id shorter than eight characters is shown whole, still with the dots: "abc" gives "ID :
    // abc...".
    return "ID : " + playerID.substr(0, kShownIdLength) + "...";
}

void FriendsBar::Setup(const ProfileData& user) {
    _user = user;
    if (userID) userID->SetText(ShortId(user.playerID));
    LocaleFontSwitcher::ApplyLocalizedText(nameText, user.playerName);
    // Rows are set up again at each refresh, but the handlers are added just once; they read
    // _user, so they need no new binding for a new friend.
    if (std::exchange(bound, true)) return;
    if (removeFriendButton) removeFriendButton->onClick.Add(*this, &FriendsBar::RemoveFriend);
    if (viewProfileButton) viewProfileButton->onClick.Add(*this, &FriendsBar::ViewProfile);
}

void FriendsBar::ViewProfile() {
    EventHandler::OnViewFriendProfile.Raise(_user);
}

void FriendsBar::RemoveFriend() {
    // No row is passed for hiding: the event makes FriendsPanel read again, and that refresh
    // decides which rows stay visible.
    FriendsSystem::Instance()->RemoveFriend(_user.playerID, [](bool) { AfterChange(nullptr, false); });
}

void SearchFriendsBar::Setup(const ProfileData& user) {
    _user = user;
    LocaleFontSwitcher::ApplyLocalizedText(nameText, user.playerName);
    if (!std::exchange(bound, true) && addFriendButton) {
        addFriendButton->onClick.Add(*this, &SearchFriendsBar::TryToAddFriend);
    }
}

void SearchFriendsBar::TryToAddFriend() {
    // Compares with the count from the last list the panel received, which is 0 before the first
    // one. Without a panel this check is skipped.
    if (friendsPanel && friendsPanel->GetPlayerCount() >= FriendsSystem::kFriendsListLimit) {
        Log::Warning("Cannot add more friends. Friend limit reached.");
        return;
    }
    Log::Warning("Trying to add friend: {}", _user.playerName);
    // The callback holds a Ref to the object instead of `this`, because the row may be gone when
    // the reply arrives.
    Ref<Object> row = GetObject();
    FriendsSystem::Instance()->SendFriendRequestSafe(_user.playerID, [row](bool) { AfterChange(row, true); });
}

void FriendRequestBar::Setup(const ProfileData& user) {
    _user = user;
    LocaleFontSwitcher::ApplyLocalizedText(nameText, user.playerName);
    if (userID) userID->SetText(ShortId(user.playerID));
    if (std::exchange(bound, true)) return;
    if (acceptButton) acceptButton->onClick.Add(*this, &FriendRequestBar::AcceptFriendRequest);
    if (rejectButton) rejectButton->onClick.Add(*this, &FriendRequestBar::RejectFriendRequest);
}

void FriendRequestBar::AcceptFriendRequest() {
    Answer(true);
}

void FriendRequestBar::RejectFriendRequest() {
    Answer(false);
}

void FriendRequestBar::Answer(bool accept) {
    Ref<Object> row = GetObject();
    auto done = [row](bool) { AfterChange(row, true); };
    if (accept) {
        FriendsSystem::Instance()->AcceptFriendRequest(_user.playerID, done);
    } else {
        FriendsSystem::Instance()->RejectFriendRequest(_user.playerID, done);
    }
}
