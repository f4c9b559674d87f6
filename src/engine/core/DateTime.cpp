/*
 * Converts a tick count to and from calendar fields, Unix time and text. Parsing runs in one
 * direction: IsoReader cuts the text into fields, FromFields checks them against the calendar, and
 * Parse then takes off the zone's offset. Printing runs the other way, from ToFields through
 * ToString, which hands each run of equal pattern characters to PatternField. The readers and the
 * arithmetic clamp ticks with Limited first, so a value outside the calendar acts as its nearest
 * end.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include <fmt/format.h>

#include "engine/core/Clock.h"

namespace {

// Chrono counts days from 1970 and DayNumber from year 1; this is the distance between the two.
constexpr int kUnixEpochDay = DateTime::kUnixEpochTicks / DateTime::kTicksPerDay;
constexpr size_t kFractionDigits = 7;

int64_t Limited(int64_t ticks) {
    return std::clamp<int64_t>(ticks, 0, DateTime::kMaxTicks);
}

DateTime FromUnix(int64_t count, int64_t ticksPerUnit) {
    // The count is clamped before the multiplication, which could otherwise overflow. For seconds
    // the limit is 315,537,897,599, and even with the epoch added the sum fits in 64 bits.
    const int64_t limit = DateTime::kMaxTicks / ticksPerUnit;
    return {Limited(DateTime::kUnixEpochTicks + std::clamp(count, -limit, limit) * ticksPerUnit)};
}

/// Takes the pieces of an ISO 8601 text from its front.
class IsoReader {
public:
    // Keeps only a view, so the text must outlive the reader.
    explicit IsoReader(std::string_view text) : rest(text) {}

    bool AtEnd() const { return rest.empty(); }

    // Takes one character if it is in the set and otherwise leaves the text alone, so it also
    // serves to test for optional parts.
    bool Skip(std::string_view anyOf) {
        if (rest.empty() || anyOf.find(rest.front()) == std::string_view::npos) return false;
        rest.remove_prefix(1);
        return true;
    }

    // Needs exactly `count` digits. On failure some may already be taken, so the caller has to
    // give up rather than try another form.
    bool Digits(int count, int& value) {
        value = 0;
        for (int i = 0; i < count; ++i) {
            if (!AtDigit()) return false;
            value = value * 10 + TakeDigit();
        }
        return true;
    }

    // Hour and minute are required, seconds and fraction optional. Only the shape is checked here;
    // FromFields refuses an hour such as 25.
    bool Time(DateTime::Fields& fields) {
        if (!Digits(2, fields.hour) || !Skip(":") || !Digits(2, fields.minute)) return false;
        if (!Skip(":")) return true;
        if (!Digits(2, fields.second)) return false;
        if (!Skip(".,")) return true;
        if (!AtDigit()) return false;
        // ".25" adds 2 * 1,000,000 and 5 * 100,000, which is 2,500,000 ticks. After seven digits
        // the weight is 0, so further digits are read but add nothing.
        for (int weight = DateTime::kTicksPerSecond / 10; AtDigit(); weight /= 10) {
            fields.fraction += weight * TakeDigit();
        }
        return true;
    }

    // Leaves `minutesAhead` untouched for "Z" or no zone, so the caller must set it to 0 first.
    bool Zone(int& minutesAhead) {
        if (AtEnd() || Skip("Zz")) return true;
        // Read before Skip takes the sign away. Any other character counts as plus here but fails
        // in Skip.
        const int sign = rest.front() == '-' ? -1 : 1;
        int hours = 0;
        int minutes = 0;
        if (!Skip("+-") || !Digits(2, hours)) return false;
        // Accepts "+02", "+0230" and "+02:30"; after a colon the minutes are required. The last
        // two give 150.
        if ((Skip(":") || !AtEnd()) && !Digits(2, minutes)) return false;
        minutesAhead = sign * (hours * 60 + minutes);
        return hours < 24 && minutes < 60;
    }

private:
    bool AtDigit() const { return !rest.empty() && rest.front() >= '0' && rest.front() <= '9'; }

    // Call only after AtDigit has returned true, since an empty view has no front.
    int TakeDigit() {
        const int digit = rest.front() - '0';
        rest.remove_prefix(1);
        return digit;
    }

    std::string_view rest;
};

// The run's length is a minimum width: "d" gives "9" and "dd" gives "09", but "yy" still gives
// "2025".
std::string PatternField(const DateTime::Fields& fields, std::string_view run) {
    const auto padded = [&](int value) { return fmt::format("{:0{}}", value, run.size()); };
    switch (run.front()) {
        case 'y': return padded(fields.year);
        case 'M': return padded(fields.month);
        case 'd': return padded(fields.day);
        case 'H': return padded(fields.hour);
        case 'm': return padded(fields.minute);
        case 's': return padded(fields.second);
        // Cuts rather than rounds: a fraction of 1,234,567 under "fff" gives "123".
        case 'f': return fmt::format("{:0{}}", fields.fraction, kFractionDigits).substr(0, run.size());
        default: return std::string(run);
    }
}

}  // namespace

DateTime DateTime::UtcNow() {
    return {Clock::UtcTicks()};
}

std::optional<DateTime> DateTime::FromFields(const Fields& fields) {
    const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    // These checks come before chrono sees the values, because its month and day types hold only
    // small numbers reliably.
    if (!within(fields.year, 1, 9999) || !within(fields.month, 1, 12) || !within(fields.day, 1, 31)) return {};
    if (!within(fields.hour, 0, 23) || !within(fields.minute, 0, 59) || !within(fields.second, 0, 59)) return {};
    if (!within(fields.fraction, 0, kTicksPerSecond - 1)) return {};
    const auto date = std::chrono::year(fields.year) / fields.month / fields.day;
    // Catches days that the month lacks, such as 31 April, or 29 February outside a leap year.
    if (!date.ok()) return {};
    const int64_t days = std::chrono::sys_days(date).time_since_epoch().count() + kUnixEpochDay;
    return DateTime{days * kTicksPerDay + fields.hour * kTicksPerHour + fields.minute * kTicksPerMinute +
                    fields.second * kTicksPerSecond + fields.fraction};
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    return FromUnix(seconds, kTicksPerSecond);
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
    return FromUnix(milliseconds, kTicksPerMillisecond);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    IsoReader reader(text);
    Fields fields;
    int minutesAhead = 0;
    if (!reader.Digits(4, fields.year) || !reader.Skip("-") || !reader.Digits(2, fields.month) || !reader.Skip("-") ||
        !reader.Digits(2, fields.day)) {
        return {};
    }
    // A date alone means midnight UTC. A zone directly after the date stays unread, so the AtEnd
    // check below refuses it.
    if (reader.Skip("Tt ") && !(reader.Time(fields) && reader.Zone(minutesAhead))) return {};
    std::optional<DateTime> instant = FromFields(fields);
    if (!instant || !reader.AtEnd()) return {};
    // The fields are local to the zone: 14:05 at "+02:00" is 12:05 UTC.
    instant->ticks -= minutesAhead * kTicksPerMinute;
    // The offset can push a valid date past either end, as with 0001-01-01T00:00+01:00.
    return instant->IsValid() ? instant : std::nullopt;
}

DateTime::Fields DateTime::ToFields() const {
    const std::chrono::year_month_day date{std::chrono::sys_days(std::chrono::days(DayNumber() - kUnixEpochDay))};
    const int64_t time = Limited(ticks) % kTicksPerDay;
    return {.year = static_cast<int>(date.year()),
            .month = static_cast<int>(static_cast<unsigned>(date.month())),
            .day = static_cast<int>(static_cast<unsigned>(date.day())),
            .hour = static_cast<int>(time / kTicksPerHour),
            .minute = static_cast<int>(time / kTicksPerMinute % 60),
            .second = static_cast<int>(time / kTicksPerSecond % 60),
            .fraction = static_cast<int>(time % kTicksPerSecond)};
}

// Day 719,162, the first of 1970, gives 719,163 % 7 = 4, a Thursday.
int DateTime::DayOfWeek() const {
    return (DayNumber() + 1) % 7;  // Year 1 began on a Monday.
}

int DateTime::DayNumber() const {
    return static_cast<int>(Limited(ticks) / kTicksPerDay);
}

DateTime DateTime::Date() const {
    return {DayNumber() * kTicksPerDay};
}

int64_t DateTime::UnixSeconds() const {
    // Divides before subtracting so that times before 1970 round down: one tick before the epoch
    // gives -1, where dividing the difference would give 0.
    return Limited(ticks) / kTicksPerSecond - kUnixEpochTicks / kTicksPerSecond;
}

int64_t DateTime::UnixMilliseconds() const {
    return Limited(ticks) / kTicksPerMillisecond - kUnixEpochTicks / kTicksPerMillisecond;
}

DateTime DateTime::AddSeconds(double seconds) const {
    if (std::isnan(seconds)) return *this;
    const double limit = static_cast<double>(kMaxTicks);
    // Clamps while still a double, since llround has no valid result for a value beyond 64 bits.
    // An infinite step thus lands on the first or last tick.
    return {Limited(Limited(ticks) + std::llround(std::clamp(seconds * kTicksPerSecond, -limit, limit)))};
}

double DateTime::SecondsSince(DateTime earlier) const {
    // Subtracts as integers first, because present-day tick counts exceed the 53 bits that a
    // double holds exactly.
    return static_cast<double>(Limited(ticks) - Limited(earlier.ticks)) / kTicksPerSecond;
}

DateTime DateTime::ToLocal() const {
    const std::time_t seconds = UnixSeconds();
    std::tm local{};
    // The offset is the one in force at this instant, daylight saving included. The ticks
    // themselves are shifted, so UnixSeconds of the result is off by that offset. If the lookup
    // fails, the time stays in UTC.
    return localtime_r(&seconds, &local) ? AddSeconds(static_cast<double>(local.tm_gmtoff)) : *this;
}

std::string DateTime::ToIso() const {
    return ToString("yyyy-MM-ddTHH:mm:ss.fffffffZ");
}

std::string DateTime::ToString(std::string_view pattern) const {
    const Fields fields = ToFields();
    std::string result;
    while (!pattern.empty()) {
        // When the rest is all one character the search finds nothing, and substr then takes
        // everything that is left.
        const std::string_view run = pattern.substr(0, pattern.find_first_not_of(pattern.front()));
        result += PatternField(fields, run);
        pattern.remove_prefix(run.size());
    }
    return result;
}
