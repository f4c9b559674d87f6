/*
 * Keeps a table of planned notifications by id, those with a fixed time together with a timer that
 * runs while the app does. Scheduling passes through `CanSchedule` and ends in `Store`, which
 * replaces an earlier entry of the same id. When a timer fires, it writes a log line.
 */
#include "game/services/notifications/LocalNotificationManager.h"

#include "engine/platform/Notifications.h"

namespace SKV::Notifications {

void LocalNotificationManager::ScheduleNotification(const NotificationData& notification) {
    if (!notification.repeatDaily && !notification.RepeatsOnWeekdays()) {
        // A single notification goes to the overload with a time, which makes its own checks.
        return ScheduleNotification(notification, notification.NextOccurrence());
    }
    if (!CanSchedule(notification)) return;
    Log::Info("[LocalNotificationManager] {} notifications on Android should use FCM. Scheduling: {}",
              notification.repeatDaily ? "Repeating" : "Weekly", notification.title);
    // Repeating entries get an empty timer: they are listed and can be cancelled, but nothing
    // fires for them here.
    Store(notification, {});
}

void LocalNotificationManager::ScheduleNotification(const NotificationData& notification, DateTime scheduleTime) {
    if (!CanSchedule(notification)) return;
    // `scheduleTime` is local time, so the current time is made local too. At 17:30, a time of
    // 18:00 on the same day gives 1800 s; without the conversion the result would be off by the
    // zone's offset.
    const double delay = scheduleTime.SecondsSince(DateTime::UtcNow().ToLocal());
    if (delay <= 0) {
        return Log::Warning("[LocalNotificationManager] Cannot schedule notification in the past: {}",
                            scheduleTime.ToString("yyyy-MM-dd HH:mm:ss"));
    }
    // Title and body are copied because the caller's notification may be gone when the timer
    // fires.
    const auto deliver = [title = notification.title, body = notification.body] {
        Log::Info("[LocalNotificationManager] Android Notification (App Running): {} - {}", title, body);
    };
    Store(notification, CallAfter(delay, deliver));
}

void LocalNotificationManager::CancelNotification(const std::string& notificationId) {
    // An unknown id changes nothing and logs nothing.
    auto cancelled = scheduledNotifications.extract(notificationId);
    if (!cancelled) return;
    cancelled.mapped().timer.Stop();
    Log::Info("[LocalNotificationManager] Cancelled Android notification: {}", notificationId);
    Log::Info("[LocalNotificationManager] Cancelled notification: {}", notificationId);
}

void LocalNotificationManager::CancelAllNotifications() {
    CancelCalls();
    Log::Info("[LocalNotificationManager] Cancelled all Android notifications");
    scheduledNotifications.clear();
    Log::Info("[LocalNotificationManager] Cancelled all notifications");
}

std::vector<NotificationData> LocalNotificationManager::GetScheduledNotifications() const {
    std::vector<NotificationData> notifications;
    for (const auto& [id, scheduled] : scheduledNotifications) notifications.push_back(scheduled.notification);
    return notifications;
}

void LocalNotificationManager::OnCreate() {
    SingeltonBase::OnCreate();
    // A duplicate stays uninitialized, so `CanSchedule` refuses whatever it is given.
    if (!IsInstance()) return;
    if (!platform::MayPostNotifications()) platform::RequestNotificationPermission();
    initialized = true;
    Log::Info("[LocalNotificationManager] Initialized");
}

// The id is the key of the table, so without one an entry could not be told apart or cancelled.
bool LocalNotificationManager::CanSchedule(const NotificationData& notification) const {
    if (!initialized) {
        Log::Warning("[LocalNotificationManager] Not initialized yet");
    } else if (notification.id.empty()) {
        Log::Error("[LocalNotificationManager] Invalid notification data");
    }
    return initialized && !notification.id.empty();
}

void LocalNotificationManager::Store(const NotificationData& notification, Job timer) {
    Scheduled& scheduled = scheduledNotifications[notification.id];
    // Moving a notification from 18:00 to 19:00 under the same id must not leave the 18:00 timer
    // running. For a new id the entry was just created and its timer is empty.
    scheduled.timer.Stop();
    scheduled = {notification, timer};
}

}  // namespace SKV::Notifications
