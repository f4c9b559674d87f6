/*
 * Links the push service to the game's own events. On creation it takes the service, checks that
 * it is available, registers its handlers and then asks for permission and a token. Messages that
 * arrive later are parsed into `NotificationData` and raised to listeners; tokens are stored and
 * raised.
 */
#include "game/services/notifications/FirebaseMessagingManager.h"

#include "net/LocalProviders.h"
#include "net/push/LocalService.h"

namespace SKV::Notifications {

namespace {

constexpr double kPermissionWait = 1;  ///< s

}  // namespace

Task<> FirebaseMessagingManager::Initialize() {
    try {
        const std::string missing = co_await service->CheckAvailability();
        // During the wait the object may have been destroyed, or a second call may have finished;
        // going on would use a dead object or register the handlers twice.
        if (!IsAlive() || initialized) co_return;
        if (!missing.empty()) {
            co_return Log::Error("[FirebaseMessagingManager] Firebase dependencies not resolved: {}", missing);
        }
        service->onMessage.Add(*this, &FirebaseMessagingManager::HandleMessage);
        service->onToken.Add(*this, &FirebaseMessagingManager::HandleToken);
        initialized = true;
        Log::Info("[FirebaseMessagingManager] Initialized successfully");
        // Comes after the handlers are registered, so a token announced meanwhile is not missed. A
        // failure in here is caught there and leaves `initialized` true.
        co_await RequestPermissionAndGetToken();
    } catch (const std::exception& error) {
        Log::Error("[FirebaseMessagingManager] Initialization failed: {}", error.what());
    }
}

Task<> FirebaseMessagingManager::RequestPermissionAndGetToken() {
    try {
        if (!platform::MayPostNotifications()) {
            platform::RequestNotificationPermission();
            // The wait gives the player a moment to answer, but the token is fetched whatever the
            // answer is.
            co_await Delay(kPermissionWait);
        }
        fcmToken = co_await service->FetchToken();
        Log::Info("[FirebaseMessagingManager] FCM Token: ");
    } catch (const std::exception& error) {
        Log::Error("[FirebaseMessagingManager] Failed to get FCM token: {}", error.what());
    }
}

// What the message lacks keeps the defaults of `NotificationData`, and so does an unknown event
// type. "Notification" is used only if the message has a notification part without a title.
NotificationData FirebaseMessagingManager::ParseFirebaseMessage(const platform::PushMessage& message) {
    NotificationData notification;
    if (!message.id.empty()) notification.id = message.id;
    if (message.notification) {
        notification.title = message.notification->title.value_or("Notification");
        notification.body = message.notification->body.value_or("");
    }
    if (const auto type = message.data.find("eventType"); type != message.data.end()) {
        notification.eventType = ParseEventType(type->second).value_or(notification.eventType);
    }
    if (const auto custom = message.data.find("customData"); custom != message.data.end()) {
        notification.customData = custom->second;
    }
    return notification;
}

void FirebaseMessagingManager::OnCreate() {
    SingeltonBase::OnCreate();
    // A duplicate stops here, so it neither registers handlers nor raises messages a second time.
    if (!IsInstance()) return;
    service = LocalProviders::Get().push;
    Initialize();
}

void FirebaseMessagingManager::HandleToken(const std::string& token) {
    // Stored first, so that listeners calling `GetFCMToken` already get the new token.
    fcmToken = token;
    OnTokenReceived.Raise(token);
    Log::Info("[FirebaseMessagingManager] FCM Token received: ");
}

void FirebaseMessagingManager::HandleMessage(const platform::PushMessage& message) {
    Log::Info("[FirebaseMessagingManager] Message received: {}", message.id);
    OnMessageReceived.Raise(ParseFirebaseMessage(message));
}

Task<> FirebaseMessagingManager::SetSubscribed(std::string topic, bool subscribed) {
    // The request is dropped, not kept for later, so callers have to repeat it once
    // `IsInitialized` is true.
    if (!initialized) co_return Log::Warning("[FirebaseMessagingManager] Not initialized yet");
    try {
        co_await service->SetSubscribed(topic, subscribed);
        Log::Info("[FirebaseMessagingManager] {} topic: {}", subscribed ? "Subscribed to" : "Unsubscribed from", topic);
    } catch (const std::exception& error) {
        Log::Error("[FirebaseMessagingManager] Failed to {} topic {}: {}",
                   subscribed ? "subscribe to" : "unsubscribe from", topic, error.what());
    }
}

}  // namespace SKV::Notifications
