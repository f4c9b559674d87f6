#pragma once

#include <vector>

#include "game/services/notifications/NotificationData.h"

class JsonNode;

namespace SKV::Notifications {

/// The designer's list of notification templates.
struct NotificationConfig {
    std::vector<NotificationData> notifications;
    int defaultHour = 10;
    int defaultMinute = 0;
    std::string defaultSoundName = "default";

    static NotificationConfig FromJson(const JsonNode& json);

    NotificationData& AddNotification(NotificationEventType eventType, std::string title, std::string body);
    void RemoveNotification(NotificationEventType eventType);

    /// The first template of this type; null when there is none.
    const NotificationData* GetNotification(NotificationEventType eventType) const;
};

}  // namespace SKV::Notifications
