/*
 * Declares the single entry point for scheduling local notifications and receiving push messages.
 * The public switches have to be set before OnCreate runs to decide which managers are fetched.
 */
#pragma once

#include "game/common/SingeltonBase.h"
#include "game/services/notifications/NotificationConfig.h"

namespace SKV::Notifications {

class FirebaseMessagingManager;
class LocalNotificationManager;

/// Keeps one template for each kind of game event, schedules them as local notifications, and passes on push messages.
class NotificationManager : public SingeltonBase<NotificationManager>, public IAutoCreateSingleton {
public:
    // Assigning this directly changes no template until LoadConfiguration runs; SetConfiguration
    // does both.
    std::optional<NotificationConfig> config;
    // Read in OnCreate and again at each scheduling. Turning it on after creation has no effect,
    // because localManager is then still null.
    bool enableLocalNotifications = true;
    // Read just once, in OnCreate.
    bool enablePushNotifications = true;
    // Also decides whether SetConfiguration replaces the current schedule.
    bool autoScheduleOnStart = true;

    Event<const NotificationData&> OnNotificationReceived;
    Event<NotificationEventType> OnEventTriggered;

    void LoadConfiguration();
    void SetConfiguration(NotificationConfig newConfig);

    void ScheduleAllNotifications();
    void ScheduleNotification(const NotificationData& notification);
    void ScheduleNotification(NotificationEventType eventType);

    /// `scheduleTime` is local time.
    void ScheduleNotification(const NotificationData& notification, DateTime scheduleTime);

    void CancelNotification(const std::string& notificationId);
    void CancelAllNotifications();
    void CancelNotificationsByType(NotificationEventType eventType);

    static NotificationData CreateNotification(NotificationEventType eventType, std::string title, std::string body,
                                               int hour, int minute);

    /// Null when there is none.
    const NotificationData* GetNotificationTemplate(NotificationEventType eventType) const;

    std::string GetFCMToken() const;
    void SubscribeToTopic(std::string topic);
    void UnsubscribeFromTopic(std::string topic);

private:
    void OnCreate() override;
    void HandlePush(const NotificationData& notification);

    // Both managers stay null when their switch was off at creation, so each use checks them
    // first.
    Ref<LocalNotificationManager> localManager;
    Ref<FirebaseMessagingManager> firebaseManager;
    // Holds copies of the configuration's entries, at most one for each type.
    std::map<NotificationEventType, NotificationData> notificationTemplates;
};

}  // namespace SKV::Notifications
