/*
 * Stores a single start instant, as ticks of server time, and works out the rest on demand from
 * the time since then. Both queries read it through TryGetSavedTicks, so either may delete a bad
 * value, after which the timer counts as never started.
 */
#include "game/economy/rewards/WeeklyTimer.h"

#include <charconv>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "game/economy/time/FireBaseTimers.h"

namespace {

// 168 * 3600 = 604800 s.
constexpr double kWeekSeconds = WeeklyTimer::WEEKLY_HOURS * 3600.0;

}  // namespace

void WeeklyTimer::SaveWeeklyStartTime() {
    Preferences::SetString(WEEKLY_TIME_KEY, std::to_string(FireBaseTimers::GetServerTimeUtcNow().ticks));
    Preferences::Save();
}

std::optional<int64_t> WeeklyTimer::TryGetSavedTicks() {
    if (!Preferences::Has(WEEKLY_TIME_KEY)) return std::nullopt;
    const std::string text = Preferences::GetString(WEEKLY_TIME_KEY);
    int64_t ticks = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // from_chars stops at the first character that is no digit, so without the end check "123abc"
    // would pass as 123.
    if (error == std::errc() && end == text.data() + text.size() && DateTime{ticks}.IsValid()) return ticks;
    Log::Warning("[WeeklyTimer] Stored timer value is invalid. Resetting timer.");
    Preferences::Delete(WEEKLY_TIME_KEY);
    Preferences::Save();
    return std::nullopt;
}

bool WeeklyTimer::IsWeeklyCompleted() {
    const std::optional<int64_t> start = TryGetSavedTicks();
    return !start || FireBaseTimers::GetServerTimeUtcNow().SecondsSince(DateTime{*start}) >= kWeekSeconds;
}

double WeeklyTimer::GetRemainingTime() {
    const std::optional<int64_t> start = TryGetSavedTicks();
    if (!start) return 0.0;
    // After 100 hours 68 are left, 244800 s; past the week the difference is negative and becomes
    // 0.
    return std::max(0.0, kWeekSeconds - FireBaseTimers::GetServerTimeUtcNow().SecondsSince(DateTime{*start}));
}
