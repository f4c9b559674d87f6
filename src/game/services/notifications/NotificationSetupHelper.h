#pragma once

#include "engine/scene/Component.h"
#include "game/services/notifications/NotificationConfig.h"

namespace SKV::Notifications {

/// Starts the notification managers and hands them their templates.
class NotificationSetupHelper : public Component {
public:
    std::optional<NotificationConfig> config;

    void SetupNotifications();
    static void ScheduleNotification(NotificationEventType eventType);
    static std::string GetFCMToken();

private:
    void OnStart() override { SetupNotifications(); }
};

}  // namespace SKV::Notifications
