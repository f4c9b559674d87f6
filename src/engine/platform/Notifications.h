#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/Event.h"

namespace platform {

/// A message from outside, unchecked.
struct PushMessage {
    struct Banner {
        std::optional<std::string> title;
        std::optional<std::string> body;
    };

    std::string id;
    std::optional<Banner> notification;
    std::map<std::string, std::string> data;
};

/// Raised for each push message that reaches the device. A desktop has no sender of them.
Event<const PushMessage&>& OnPushMessage();

/// A desktop grants the permission to whoever asks.
bool MayPostNotifications();
void RequestNotificationPermission();

}  // namespace platform
