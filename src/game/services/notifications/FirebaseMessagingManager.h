#pragma once

#include "game/common/SingeltonBase.h"
#include "game/services/notifications/NotificationData.h"
#include "net/push/Service.h"

namespace SKV::Notifications {

/// Connects the game to the push service, and turns its messages into records for listeners. It shows nothing itself.
class FirebaseMessagingManager : public SingeltonBase<FirebaseMessagingManager>, public IAutoCreateSingleton {
public:
    Event<const std::string&> OnTokenReceived;
    Event<const NotificationData&> OnMessageReceived;
    Event<> OnTokenRefresh;

    Task<> Initialize();
    Task<> RequestPermissionAndGetToken();
    bool IsInitialized() const { return initialized; }

    /// Empty until one has arrived. It is a credential: never log or store it.
    const std::string& GetFCMToken() const { return fcmToken; }

    Task<> SubscribeToTopic(std::string topic) { return SetSubscribed(std::move(topic), true); }
    Task<> UnsubscribeFromTopic(std::string topic) { return SetSubscribed(std::move(topic), false); }

    static NotificationData ParseFirebaseMessage(const platform::PushMessage& message);

private:
    void OnCreate() override;

    void HandleToken(const std::string& token);
    void HandleMessage(const platform::PushMessage& message);
    Task<> SetSubscribed(std::string topic, bool subscribed);

    std::shared_ptr<push::Service> service;
    std::string fcmToken;
    bool initialized = false;
};

}  // namespace SKV::Notifications
