/*
 * Switches between the friends and requests tabs, keeping pages and tab buttons in step.
 */
#include "game/social/friends/FriendsManager.h"

#include "engine/ui/Ui.h"

void FriendsManager::OnCreate() {
    if (FriendsTabBtn) FriendsTabBtn->onClick.Add(*this, &FriendsManager::ShowFriends);
    if (RequestsTabBtn) RequestsTabBtn->onClick.Add(*this, &FriendsManager::ShowRequests);
}

void FriendsManager::SetTabs(bool showFriends, bool showRequests) {
    // A page already in the wanted state is left alone, so choosing the open tab again doesn't
    // reactivate it.
    if (tabFriends && tabFriends->IsActiveSelf() != showFriends) tabFriends->SetActive(showFriends);
    if (tabRequests && tabRequests->IsActiveSelf() != showRequests) tabRequests->SetActive(showRequests);
    if (FriendsTabBtn) ui::ShowTabAsChosen(*FriendsTabBtn, showFriends);
    if (RequestsTabBtn) ui::ShowTabAsChosen(*RequestsTabBtn, showRequests);
}
