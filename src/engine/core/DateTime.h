#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// An instant in UTC, as ticks of 100 ns since the start of year 1. Arithmetic stays within the years 1 to 9999.
struct DateTime {
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
    static constexpr int64_t kUnixEpochTicks = 719'162 * kTicksPerDay;
    static constexpr int64_t kMaxTicks = 3'652'059 * kTicksPerDay - 1;

    struct Fields {
        int year = 1;
        int month = 1;
        int day = 1;
        int hour = 0;
        int minute = 0;
        int second = 0;
        int fraction = 0;  ///< ticks
    };

    int64_t ticks = 0;

    static DateTime UtcNow();
    /// Nothing when the calendar has no such date or time.
    static std::optional<DateTime> FromFields(const Fields& fields);
    static DateTime FromUnixSeconds(int64_t seconds);
    static DateTime FromUnixMilliseconds(int64_t milliseconds);
    /// Reads ISO 8601: a date, then optionally a time (after "T" or a space), a fraction and a zone. No zone means UTC.
    static std::optional<DateTime> Parse(std::string_view text);

    /// False for ticks from outside, such as a save, that name no instant.
    bool IsValid() const { return ticks >= 0 && ticks <= kMaxTicks; }
    Fields ToFields() const;
    /// 0 is Sunday.
    int DayOfWeek() const;
    /// Whole days since the start of year 1.
    int DayNumber() const;
    /// The midnight that began this day.
    DateTime Date() const;
    int64_t UnixSeconds() const;
    int64_t UnixMilliseconds() const;

    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const { return AddSeconds(minutes * 60); }
    DateTime AddHours(double hours) const { return AddSeconds(hours * 3600); }
    DateTime AddDays(double days) const { return AddSeconds(days * 86'400); }
    /// Negative when `earlier` is in fact later.
    double SecondsSince(DateTime earlier) const;
    /// What the device's wall clock shows at this instant. Only for display and for local day boundaries.
    DateTime ToLocal() const;

    /// "2025-03-09T14:05:00.0000000Z": every tick survives a round trip.
    std::string ToIso() const;
    /// "2025-03-09"
    std::string DayKey() const { return ToString("yyyy-MM-dd"); }
    /// Replaces yyyy, MM, dd, HH, mm, ss and runs of f (digits of the second's fraction); copies everything else.
    std::string ToString(std::string_view pattern) const;

    auto operator<=>(const DateTime&) const = default;
};
