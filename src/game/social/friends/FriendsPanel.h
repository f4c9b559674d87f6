#pragma once

#include <vector>

#include "engine/scene/Component.h"

class FriendsBar;
class FriendsProfilePanel;
class FriendRequestBar;
class InputField;
class Label;
class SearchFriendsBar;
struct ProfileData;

/// The friends tab: the count, one row for each friend, the search by id and a friend's profile.
class FriendsPanel : public Component {
public:
    Ref<InputField> searchInputField;
    Ref<SearchFriendsBar> searchFriendsBar;
    std::vector<Ref<FriendsBar>> allFriendsBars;
    Ref<Label> friendsCountText;
    Ref<FriendsProfilePanel> friendsProfilePanel;

    void TryToSearchFriends();
    void TryToGetAllFriends();
    void ShowFriendProfile(const ProfileData& profile);
    int GetPlayerCount() const { return _numberOfFriends; }

private:
    void OnEnable() override;
    void OnDisable() override;

    void OnGetFriendsSuccess(const std::vector<ProfileData>& friends);
    void ShowOnUI(const ProfileData& profile);
    void NotFound();

    int _numberOfFriends = 0;
    int readSerial = 0;  ///< only the newest read is shown
};

/// The requests tab: the invitations the player has received, one at a time.
class FriendRequestHandler : public Component {
public:
    std::vector<Ref<FriendRequestBar>> allFriendRequestBars;
    Ref<Label> pendingRequestsText;

    void GetPendingRequests();
    void CreateFriendRequestBar(const ProfileData& request, int index);

private:
    void OnEnable() override;
    void OnDisable() override;
};
