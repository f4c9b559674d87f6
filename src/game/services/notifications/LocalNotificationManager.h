#pragma once

#include "game/common/SingeltonBase.h"
#include "game/services/notifications/NotificationData.h"

namespace SKV::Notifications {

/// Keeps notifications as timers on game time, one for each id. One that falls due is written to the log; a repeating
/// one is only listed.
class LocalNotificationManager : public SingeltonBase<LocalNotificationManager>, public IAutoCreateSingleton {
public:
    void ScheduleNotification(const NotificationData& notification);

    /// `scheduleTime` is local time.
    void ScheduleNotification(const NotificationData& notification, DateTime scheduleTime);
    void CancelNotification(const std::string& notificationId);
    void CancelAllNotifications();

    std::vector<NotificationData> GetScheduledNotifications() const;
    bool IsNotificationScheduled(const std::string& id) const { return scheduledNotifications.contains(id); }

private:
    struct Scheduled {
        NotificationData notification;
        Job timer;
    };

    void OnCreate() override;

    bool CanSchedule(const NotificationData& notification) const;
    void Store(const NotificationData& notification, Job timer);

    std::map<std::string, Scheduled> scheduledNotifications;
    bool initialized = false;
};

}  // namespace SKV::Notifications
