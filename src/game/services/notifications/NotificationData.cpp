/*
 * Converts event types to and from text and works out when a notification is next due. NameOf and
 * ParseEventType share one table, indexed by the enum's value.
 */
#include "game/services/notifications/NotificationData.h"

#include <algorithm>

#include "engine/core/Format.h"

namespace SKV::Notifications {

namespace {

// Must keep the order and length of NotificationEventType: a name out of place would change both
// what is logged and what is parsed.
constexpr std::string_view kEventNames[] = {"DailyRewardAvailable",
                                            "DailyMissionReset",
                                            "EnergyRefilled",
                                            "NewCarAvailable",
                                            "SpecialEventStarted",
                                            "TournamentStarted",
                                            "ChallengeAvailable",
                                            "FriendRequest",
                                            "FriendOnline",
                                            "NewMessage",
                                            "SaleStarted",
                                            "NewBundleAvailable",
                                            "LimitedOffer",
                                            "AchievementUnlocked",
                                            "LevelUp",
                                            "MilestoneReached",
                                            "Custom1",
                                            "Custom2",
                                            "Custom3"};

}  // namespace

std::string_view NameOf(NotificationEventType type) {
    return kEventNames[static_cast<size_t>(type)];
}

std::optional<NotificationEventType> ParseEventType(std::string_view text) {
    // An unknown name gives the table's length, 19, which the range check below rejects. A number
    // takes precedence over the name search: "14" and "LevelUp" both give LevelUp, while "19" and
    // "-1" give nothing.
    const auto named = std::ranges::find(kEventNames, text) - std::begin(kEventNames);
    const int number = Format::ParseInt(text).value_or(static_cast<int>(named));
    if (number < 0 || number >= std::ssize(kEventNames)) return std::nullopt;
    return static_cast<NotificationEventType>(number);
}

bool NotificationData::RepeatsOnWeekdays() const {
    // Looks at the day flags alone; repeatWeekly plays no part.
    return std::ranges::count(repeatDaysOfWeek, true) > 0;
}

DateTime NotificationData::NextOccurrence() const {
    const DateTime now = DateTime::UtcNow().ToLocal();
    const DateTime today = now.Date().AddHours(hour).AddMinutes(minute);
    // The comparison is strict. For 10:00, a call at 09:30 gives today, and a call at exactly
    // 10:00 gives tomorrow.
    return today > now ? today : today.AddDays(1);
}

}  // namespace SKV::Notifications
