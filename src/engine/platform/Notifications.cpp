/*
 * Holds the push event and a permission flag, which the first request sets and nothing here
 * clears.
 */
#include "engine/platform/Notifications.h"

#include "engine/core/RunLocal.h"

namespace platform {

namespace {

RunLocal<Event<const PushMessage&>> pushMessage;
RunLocal<bool> permitted;

}  // namespace

Event<const PushMessage&>& OnPushMessage() {
    return *pushMessage;
}

bool MayPostNotifications() {
    return permitted;
}

void RequestNotificationPermission() {
    permitted = true;
}

}  // namespace platform
