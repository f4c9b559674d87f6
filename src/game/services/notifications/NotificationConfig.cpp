/*
 * Builds the list of notification templates from JSON and finds or removes entries by event type.
 * FromJson makes each entry through AddNotification, then reads the remaining JSON fields over it.
 * The references and pointers handed out point into the vector, so adding or removing entries can
 * leave them dangling.
 */
#include "game/services/notifications/NotificationConfig.h"

#include <algorithm>

#include "engine/core/JsonNode.h"

namespace SKV::Notifications {

NotificationConfig NotificationConfig::FromJson(const JsonNode& json) {
    NotificationConfig config;
    // The defaults have to be read before the loop, because AddNotification copies them into an
    // entry when it is made.
    json["defaultHour"].ReadInto(config.defaultHour);
    json["defaultMinute"].ReadInto(config.defaultMinute);
    json["defaultSoundName"].ReadInto(config.defaultSoundName);
    for (const JsonNode& entry : json["notifications"].Items()) {
        const auto type = ParseEventType(entry["eventType"].String());
        // Fail must not return here, since the next line dereferences type.
        if (!type) entry["eventType"].Fail("is not an event type");
        NotificationData& added = config.AddNotification(*type, entry["title"].String(), entry["body"].String());
        entry["id"].ReadInto(added.id);
        entry["hour"].ReadInto(added.hour);
        entry["minute"].ReadInto(added.minute);
        entry["repeatDaily"].ReadInto(added.repeatDaily);
        entry["enableOnAndroid"].ReadInto(added.enableOnAndroid);
        // The names follow the order of repeatDaysOfWeek, with Sunday at 0, so "Wed" sets index 3.
        // An empty list leaves repeatWeekly off.
        for (const JsonNode& day : entry["repeatDaysOfWeek"].Items()) {
            added.repeatWeekly = true;
            added.repeatDaysOfWeek[day.Enum<size_t>({"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"})] = true;
        }
    }
    return config;
}

NotificationData& NotificationConfig::AddNotification(NotificationEventType eventType, std::string title,
                                                      std::string body) {
    // id is not named here, so its member initializer gives the entry a fresh Guid.
    return notifications.emplace_back(NotificationData{.eventType = eventType,
                                                       .title = std::move(title),
                                                       .body = std::move(body),
                                                       .hour = defaultHour,
                                                       .minute = defaultMinute,
                                                       .soundName = defaultSoundName});
}

void NotificationConfig::RemoveNotification(NotificationEventType eventType) {
    // Takes out every entry of this type, while GetNotification finds just the first.
    std::erase_if(notifications, [&](const NotificationData& entry) { return entry.eventType == eventType; });
}

const NotificationData* NotificationConfig::GetNotification(NotificationEventType eventType) const {
    const auto found = std::ranges::find(notifications, eventType, &NotificationData::eventType);
    return found == notifications.end() ? nullptr : &*found;
}

}  // namespace SKV::Notifications
