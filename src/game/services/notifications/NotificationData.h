#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/core/Guid.h"

namespace SKV::Notifications {

enum class NotificationEventType {
    DailyRewardAvailable,
    DailyMissionReset,
    EnergyRefilled,
    NewCarAvailable,
    SpecialEventStarted,
    TournamentStarted,
    ChallengeAvailable,
    FriendRequest,
    FriendOnline,
    NewMessage,
    SaleStarted,
    NewBundleAvailable,
    LimitedOffer,
    AchievementUnlocked,
    LevelUp,
    MilestoneReached,
    Custom1,
    Custom2,
    Custom3,
};

std::string_view NameOf(NotificationEventType type);

/// Reads an exact name, or the number of one.
std::optional<NotificationEventType> ParseEventType(std::string_view text);

/// A template for a local notification, or a push message that has arrived.
struct NotificationData {
    std::string id = Guid::New().ToString();
    NotificationEventType eventType = NotificationEventType::DailyRewardAvailable;
    std::string title;
    std::string body;
    bool useLocalTime = true;
    int hour = 10;
    int minute = 0;
    bool repeatDaily = false;
    std::array<bool, 7> repeatDaysOfWeek{};  ///< from Sunday
    bool repeatWeekly = false;
    bool enableOnAndroid = true;
    bool enableOnIOS = true;
    std::string smallIconName = "icon_small";
    std::string largeIconName = "icon_large";
    std::string soundName = "default";
    bool vibrate = true;
    int priority = 0;
    std::string customData;

    bool RepeatsOnWeekdays() const;

    /// When the device's clock next shows this hour and minute, in local time.
    DateTime NextOccurrence() const;
};

}  // namespace SKV::Notifications
