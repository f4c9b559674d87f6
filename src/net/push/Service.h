#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/platform/Notifications.h"

namespace push {

/// What the game needs of a push-messaging service. A task fails with a `std::exception` that says why.
class Service {
public:
    Event<const platform::PushMessage&> onMessage;

    /// The token is a credential of this device: never log or store it.
    Event<const std::string&> onToken;

    virtual ~Service() = default;

    /// Gives what is missing on this device; empty when the service can be used.
    virtual Task<std::string> CheckAvailability() = 0;
    virtual Task<std::string> FetchToken() = 0;
    virtual Task<> SetSubscribed(std::string topic, bool subscribed) = 0;
};

}  // namespace push
