#pragma once

#include "engine/scene/Component.h"

class ChatManager;

/// Shows its dot while chat messages wait unread.
class ChatNotificationDot : public Component {
public:
    Ref<Object> notificationDot;

    void OnUnreadChanged(int count);

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<ChatManager> _mgr;
};
