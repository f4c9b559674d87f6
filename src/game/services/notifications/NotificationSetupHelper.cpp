/*
 * Passes the component's configuration to the NotificationManager at start and logs what its
 * events report.
 */
#include "game/services/notifications/NotificationSetupHelper.h"

#include "game/services/notifications/NotificationManager.h"

namespace SKV::Notifications {

void NotificationSetupHelper::SetupNotifications() {
    const auto manager = NotificationManager::Instance();
    if (!manager) return Log::Error("[NotificationSetupHelper] Failed to initialize NotificationManager");
    // Without a configuration of its own, the manager keeps the one it has.
    if (config) manager->SetConfiguration(*config);
    // Each call adds another pair of handlers, so a second call would log every push twice. The
    // handlers capture nothing and so do not depend on this component's lifetime.
    manager->OnNotificationReceived.Add([](const NotificationData& received) {
        Log::Info("[NotificationSetupHelper] Notification received: {} - {}", received.title, received.body);
    });
    manager->OnEventTriggered.Add(
        [](NotificationEventType type) { Log::Info("[NotificationSetupHelper] Event triggered: {}", NameOf(type)); });
    Log::Info("[NotificationSetupHelper] Notification system initialized");
}

void NotificationSetupHelper::ScheduleNotification(NotificationEventType eventType) {
    NotificationManager::Instance()->ScheduleNotification(eventType);
}

std::string NotificationSetupHelper::GetFCMToken() {
    return NotificationManager::Instance()->GetFCMToken();
}

}  // namespace SKV::Notifications
