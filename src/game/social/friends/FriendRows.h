#pragma once

#include "engine/scene/Component.h"
#include "game/playerdata/records/ProfileData.h"

class Button;
class FriendsPanel;
class Label;

/// "ID : " and the first 8 characters of a player's id.
std::string ShortId(const std::string& playerID);

/// One friend on the friends tab, with remove and profile buttons.
class FriendsBar : public Component {
public:
    Ref<Label> nameText;
    Ref<Label> userID;
    Ref<Button> removeFriendButton;
    Ref<Button> viewProfileButton;

    void Setup(const ProfileData& user);
    void ViewProfile();
    void RemoveFriend();

private:
    ProfileData _user;
    bool bound = false;
};

/// The player found by a search, with the button that adds them.
class SearchFriendsBar : public Component {
public:
    Ref<Label> nameText;
    Ref<Button> addFriendButton;
    Ref<FriendsPanel> friendsPanel;

    void Setup(const ProfileData& user);
    void TryToAddFriend();

private:
    ProfileData _user;
    bool bound = false;
};

/// One invitation on the requests tab, to accept or reject.
class FriendRequestBar : public Component {
public:
    Ref<Label> nameText;
    Ref<Label> userID;
    Ref<Button> acceptButton;
    Ref<Button> rejectButton;

    void Setup(const ProfileData& user);
    void AcceptFriendRequest();
    void RejectFriendRequest();

private:
    void Answer(bool accept);

    ProfileData _user;
    bool bound = false;
};
