/*
 * Turns a configuration into one template for each event type and hands these to the local manager
 * for scheduling. OnCreate fetches the managers first, then loads the templates, then schedules
 * them, since scheduling goes through the local manager. Push messages take the other direction:
 * they arrive from the Firebase manager and leave as this class's two events. Where a manager was
 * not fetched, the calls that need it do nothing or return an empty string.
 */
#include "game/services/notifications/NotificationManager.h"

#include "game/services/notifications/FirebaseMessagingManager.h"
#include "game/services/notifications/LocalNotificationManager.h"

namespace SKV::Notifications {

void NotificationManager::LoadConfiguration() {
    // Without a configuration the templates already held stay in place.
    if (!config) return;
    notificationTemplates.clear();
    for (const NotificationData& entry : config->notifications) {
        // A later entry replaces an earlier one of the same type, so of two SaleStarted entries
        // the second is kept. Entries with an empty id are left out, as cancelling goes by id.
        if (!entry.id.empty()) notificationTemplates.insert_or_assign(entry.eventType, entry);
    }
    Log::Info("[NotificationManager] Loaded {} notification templates", notificationTemplates.size());
}

void NotificationManager::SetConfiguration(NotificationConfig newConfig) {
    config = std::move(newConfig);
    // The templates must be rebuilt before ScheduleAllNotifications walks them.
    LoadConfiguration();
    if (!autoScheduleOnStart) return;
    // Clears what the previous configuration scheduled, since its ids may not occur in the new
    // one. With autoScheduleOnStart off, timers already set are left as they are.
    CancelAllNotifications();
    ScheduleAllNotifications();
}

void NotificationManager::ScheduleAllNotifications() {
    if (!config) return Log::Warning("[NotificationManager] No configuration loaded");
    for (const auto& [type, notification] : notificationTemplates) ScheduleNotification(notification);
    Log::Info("[NotificationManager] Scheduled {} notifications", notificationTemplates.size());
}

void NotificationManager::ScheduleNotification(const NotificationData& notification) {
    if (!notification.enableOnAndroid) {
        return Log::Info("[NotificationManager] Skipping notification {} - Android disabled", notification.id);
    }
    if (enableLocalNotifications && localManager) localManager->ScheduleNotification(notification);
    Log::Info("[NotificationManager] Scheduled notification: {}", notification.title);
}

void NotificationManager::ScheduleNotification(NotificationEventType eventType) {
    if (const NotificationData* found = GetNotificationTemplate(eventType)) return ScheduleNotification(*found);
    Log::Warning("[NotificationManager] No template found for event type: {}", NameOf(eventType));
}

void NotificationManager::ScheduleNotification(const NotificationData& notification, DateTime scheduleTime) {
    if (enableLocalNotifications && localManager) localManager->ScheduleNotification(notification, scheduleTime);
}

void NotificationManager::CancelNotification(const std::string& notificationId) {
    if (localManager) localManager->CancelNotification(notificationId);
}

void NotificationManager::CancelAllNotifications() {
    if (localManager) localManager->CancelAllNotifications();
}

void NotificationManager::CancelNotificationsByType(NotificationEventType eventType) {
    if (!localManager) return;
    // GetScheduledNotifications returns its own vector, so cancelling inside the loop does not
    // disturb the iteration.
    for (const NotificationData& scheduled : localManager->GetScheduledNotifications()) {
        if (scheduled.eventType == eventType) localManager->CancelNotification(scheduled.id);
    }
}

NotificationData NotificationManager::CreateNotification(NotificationEventType eventType, std::string title,
                                                         std::string body, int hour, int minute) {
    // The result is neither stored nor scheduled. Its id is a fresh Guid, and the other fields
    // take the defaults of NotificationData, not those of the configuration.
    return {.eventType = eventType, .title = std::move(title), .body = std::move(body), .hour = hour, .minute = minute};
}

const NotificationData* NotificationManager::GetNotificationTemplate(NotificationEventType eventType) const {
    const auto found = notificationTemplates.find(eventType);
    // Points into the map, so the pointer dangles once LoadConfiguration clears the templates.
    return found == notificationTemplates.end() ? nullptr : &found->second;
}

std::string NotificationManager::GetFCMToken() const {
    return firebaseManager ? firebaseManager->GetFCMToken() : std::string();
}

void NotificationManager::SubscribeToTopic(std::string topic) {
    if (firebaseManager) firebaseManager->SubscribeToTopic(std::move(topic));
}

void NotificationManager::UnsubscribeFromTopic(std::string topic) {
    if (firebaseManager) firebaseManager->UnsubscribeFromTopic(std::move(topic));
}

void NotificationManager::OnCreate() {
    SingeltonBase::OnCreate();
    // An object that is not the singleton's instance stops here, before it can subscribe to pushes
    // or schedule anything.
    if (!IsInstance()) return;
    if (enableLocalNotifications) localManager = LocalNotificationManager::Instance();
    if (enablePushNotifications) {
        firebaseManager = FirebaseMessagingManager::Instance();
        firebaseManager->OnMessageReceived.Add(*this, &NotificationManager::HandlePush);
        firebaseManager->OnTokenReceived.Add(
            *this, [](const std::string&) { Log::Info("[NotificationManager] FCM Token received: "); });
    }
    LoadConfiguration();
    if (autoScheduleOnStart) ScheduleAllNotifications();
    Log::Info("[NotificationManager] Initialized");
}

void NotificationManager::HandlePush(const NotificationData& notification) {
    Log::Info("[NotificationManager] Push notification received: {}", notification.title);
    // Listeners get the whole message first, then the event type alone for those that need no
    // text.
    OnNotificationReceived.Raise(notification);
    OnEventTriggered.Raise(notification.eventType);
}

}  // namespace SKV::Notifications
