/*
 * Keeps the dot in step with the hub's unread count while this component is enabled.
 */
#include "game/social/chat/ChatNotificationDot.h"

#include "game/social/chat/ChatManager.h"

void ChatNotificationDot::OnEnable() {
    _mgr = ChatManager::Instance();
    if (!_mgr) {
        Log::Info("ChatNotificationDot: ChatManager not found in scene yet.");
        return;
    }
    _mgr->OnUnreadCountChanged.Add(*this, &ChatNotificationDot::OnUnreadChanged);
    // The event reports only changes, so the count already standing is applied by hand on
    // enabling.
    OnUnreadChanged(_mgr->UnreadCount());
}

void ChatNotificationDot::OnDisable() {
    if (_mgr) _mgr->OnUnreadCountChanged.Remove(*this);
}

void ChatNotificationDot::OnUnreadChanged(int count) {
    if (notificationDot) notificationDot->SetActive(count > 0);
}
