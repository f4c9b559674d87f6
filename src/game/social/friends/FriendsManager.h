#pragma once

#include "engine/scene/Component.h"

class Button;

/// The friends page's two tabs: the friends list and the requests. It opens on the friends.
class FriendsManager : public Component {
public:
    Ref<Button> FriendsTabBtn;
    Ref<Button> RequestsTabBtn;
    Ref<Object> tabFriends;
    Ref<Object> tabRequests;

    void ShowFriends() { SetTabs(true, false); }
    void ShowRequests() { SetTabs(false, true); }

private:
    void OnCreate() override;
    void OnEnable() override { ShowFriends(); }

    void SetTabs(bool showFriends, bool showRequests);
};
