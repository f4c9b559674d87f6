// The per-item ad limit of free store items: its count, its reset, the counter and the countdown, and the test mode.
#include <fmt/format.h>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "game/economy/store/IAPItemButton.h"
#include "game/economy/time/FireBaseTimers.h"

namespace SKV::IAP {
namespace {

constexpr std::string_view kCountKey = "IAP_ITEM_ADS_COUNT_";
constexpr std::string_view kLastDateKey = "IAP_ITEM_LAST_AD_DATE_";
constexpr std::string_view kLimitReachedKey = "IAP_LIMIT_REACHED_TS_";
constexpr std::string_view kTestEnabledKey = "IAP_TEST_MODE_ENABLED";
// Used bare for a shared count, and with "_" and the item's id for that item's own count.
constexpr std::string_view kTestCountKey = "IAP_TEST_AD_COUNT";
constexpr std::string_view kTestOffsetKey = "IAP_TEST_TIME_OFFSET_HOURS";
constexpr double kLimitHours = 24;
// The shortest wait between two turns of the countdown, so that an interval of zero or less does
// not make it spin.
constexpr float kShortestTick = 0.25f;  ///< s

std::string Key(std::string_view prefix, const std::string& id) {
    return std::string(prefix) + id;
}

/// A stored date that is not one counts as none.
std::string StoredDate(const std::string& id) {
    const std::string date = Preferences::GetString(Key(kLastDateKey, id));
    // The text is later compared as a whole with DayKey(), so a date that parses but has another
    // length is turned down too.
    return DateTime::Parse(date) && date.size() == 10 ? date : "";
}

}  // namespace

bool IAPItemButton::InTestMode() const {
    return enableTestingMode;
}

// The limit's only clock. In test mode it runs ahead by testHoursToSkip, which moves the resets
// and the countdown alike.
DateTime IAPItemButton::StoreNow() const {
    const DateTime now = FireBaseTimers::GetServerTimeUtcNow();
    return InTestMode() ? now.AddHours(testHoursToSkip) : now;
}

// Runs a due reset first, so even this read may write preferences. In test mode the item's own
// stored count wins, then testAdCount unless it is negative, then the real count. A negative real
// count reads as 0.
int IAPItemButton::GetDailyAdsWatched() {
    CheckAndResetDailyLimit();
    if (!iapItem || iapItem->itemId.empty()) return 0;
    const std::string& id = iapItem->itemId;
    if (InTestMode()) {
        const int own = Preferences::GetInt(Key(kTestCountKey, "_" + id), -1);
        if (own >= 0) return own;
        if (testAdCount >= 0) return testAdCount;
    }
    return std::max(Preferences::GetInt(Key(kCountKey, id)), 0);
}

// Two things bring the count back to zero, whichever comes first: 24 hours since the limit was
// reached, or a stored date that is no longer today's.
void IAPItemButton::CheckAndResetDailyLimit() {
    if (!iapItem || iapItem->itemId.empty()) return;
    const std::string& id = iapItem->itemId;
    const DateTime now = StoreNow();
    if (const auto reached = GetLimitReachedTimestamp(); reached && now >= reached->AddHours(kLimitHours))
        return ResetLimitForItem();
    const std::string last = StoredDate(id);
    const std::string today = now.DayKey();
    // With no stored date there is no day to compare with, so nothing is reset.
    if (last.empty() || last == today) return;
    Preferences::SetInt(Key(kCountKey, id), 0);
    Preferences::SetString(Key(kLastDateKey, id), today);
    // The stamp goes with the count, or the 24-hour check would later reset the new day's count as
    // well.
    Preferences::Delete(Key(kLimitReachedKey, id));
    Preferences::Save();
    Log::Info("[IAPItemButton] Daily ad limit reset for item {} - new day: {}", id, today);
}

// Needs an item. It stores today's date along with the zero count, so that the day check does not
// reset again on the next call.
void IAPItemButton::ResetLimitForItem() {
    const std::string& id = iapItem->itemId;
    Preferences::Delete(Key(kLimitReachedKey, id));
    Preferences::SetInt(Key(kCountKey, id), 0);
    Preferences::SetString(Key(kLastDateKey, id), StoreNow().DayKey());
    if (InTestMode()) Preferences::Delete(Key(kTestCountKey, "_" + id));
    Preferences::Save();
    Log::Info("[IAPItemButton] 24 hours passed - limit reset for item: {}", id);
}

// Needs an item. Text that is not an integer gives no instant and stays stored; a number that
// names no valid instant is deleted.
std::optional<DateTime> IAPItemButton::GetLimitReachedTimestamp() {
    const std::string key = Key(kLimitReachedKey, iapItem->itemId);
    const std::string text = Preferences::GetString(key);
    const std::optional<int64_t> ticks = Format::ParseInt64(text);
    if (!ticks) return std::nullopt;
    const DateTime reached{*ticks};
    if (!reached.IsValid()) {
        Log::Warning("[IAPItemButton] Invalid limit-reached ticks for {}: {}. Clearing key.", iapItem->itemId, text);
        Preferences::Delete(key);
        return std::nullopt;
    }
    return reached;
}

void IAPItemButton::IncrementDailyAdCount() {
    CheckAndResetDailyLimit();
    if (!iapItem || iapItem->itemId.empty()) return;
    const std::string& id = iapItem->itemId;
    // With a limit of 5 and 4 ads watched this gives 5, which meets the limit below and starts the
    // 24 hours.
    const int count = GetDailyAdsWatched() + 1;
    const DateTime now = StoreNow();
    if (InTestMode()) {
        // Test mode counts under its own key and leaves the real count and date as they are.
        Preferences::SetInt(Key(kTestCountKey, "_" + id), count);
        Preferences::SetInt(kTestEnabledKey, 1);
    } else {
        Preferences::SetInt(Key(kCountKey, id), count);
        Preferences::SetString(Key(kLastDateKey, id), now.DayKey());
    }
    if (count >= dailyAdLimit) {
        Preferences::SetString(Key(kLimitReachedKey, id), std::to_string(now.ticks));
        Log::Info("[IAPItemButton] Limit reached for {} at {}. Timer starts from 24 hours. Count: {}/{}", id,
                  now.ToString("yyyy-MM-dd HH:mm:ss"), count, dailyAdLimit);
    }
    Preferences::Save();
}

// Shows the counter or the countdown, never both, by whether the count has reached the limit. An
// item that is not free shows neither.
void IAPItemButton::UpdateAdCounterUI() {
    if (!iapItem || !iapItem->isFreeItem) {
        SetActive(adLimitBanner, false);
        SetActive(resetCountdownPanel, false);
        return StopCountdownLoop();
    }
    const int count = GetDailyAdsWatched();
    const bool atLimit = count >= dailyAdLimit;
    SetActive(adLimitBanner, !atLimit);
    const std::string counter = fmt::format("{}/{}", count, dailyAdLimit);
    // The label is written only when its text changes, since each redraw of the button comes
    // through here.
    if (adCounterText && counter != lastAdCounterDisplay) {
        adCounterText->SetText(counter);
        lastAdCounterDisplay = counter;
    }
    // Read before the panel is switched, as its earlier state decides whether there is a loop to
    // stop.
    const bool wasShown = resetCountdownPanel && resetCountdownPanel->IsActiveSelf();
    SetActive(resetCountdownPanel, atLimit);
    if (atLimit) {
        UpdateCountdownTimer();
        StartCountdownLoop();
    } else if (wasShown) {
        StopCountdownLoop();
    }
}

// Takes the time left from the first source that applies: the fixed test value, 24 hours from the
// stamp, or the next midnight of StoreNow().
void IAPItemButton::UpdateCountdownTimer() {
    double remaining = 0;
    if (InTestMode() && testCountdownSeconds >= 0) {
        remaining = testCountdownSeconds;
    } else if (const auto reached = GetLimitReachedTimestamp()) {
        remaining = reached->AddHours(kLimitHours).SecondsSince(StoreNow());
        if (remaining <= 0) {
            // The display itself may find that the time is up, and then lifts the limit at once.
            ResetLimitForItem();
            remaining = 0;
        }
    } else {
        const DateTime now = StoreNow();
        // At 21:30:00 this gives 9000 s, shown as 02:30:00.
        remaining = now.Date().AddDays(1).SecondsSince(now);
    }
    // Drops the fraction of a second; 3725 s becomes 01:02:05.
    const auto total = static_cast<int64_t>(std::max(remaining, 0.0));
    const std::string text = fmt::format("{:02}:{:02}:{:02}", total / 3600, total / 60 % 60, total % 60);
    if (countdownTimerText && text != lastCountdownDisplay) {
        countdownTimerText->SetText(text);
        lastCountdownDisplay = text;
    }
    if (resettingText) resettingText->SetText("Reseting...");
}

void IAPItemButton::StartCountdownLoop() {
    // May be called on every redraw: a running loop is kept. An inactive object starts none;
    // OnEnable comes back here through UpdateUI.
    if (countdownRunning || !GetObject().IsActive()) return;
    // Marked first: the loop's first tick runs inside Start, and may end it at once.
    countdownRunning = true;
    countdown = Start(CountdownLoop());
}

void IAPItemButton::StopCountdownLoop() {
    // Inside a tick the loop is the code now running, so it is not stopped from here; it ends
    // itself with co_return.
    if (!inCountdownTick) countdown.Stop();
    countdownRunning = false;
}

Routine IAPItemButton::CountdownLoop() {
    while (true) {
        // Covers the work of one turn and is cleared before the wait, so that a stop from outside
        // ends the waiting loop.
        inCountdownTick = true;
        UpdateCountdownTimer();
        CheckAndResetDailyLimit();
        // Going on takes both a count at the limit and a stamp; UpdateCountdownTimer may just have
        // removed them.
        const bool holds = GetDailyAdsWatched() >= dailyAdLimit && GetLimitReachedTimestamp().has_value();
        if (!holds) {
            UpdateAdCounterUI();
            UpdateUI();
            inCountdownTick = false;
            // Cleared after the redraws above: while it is set, StartCountdownLoop does not start
            // a second loop from within this one.
            countdownRunning = false;
            co_return;
        }
        inCountdownTick = false;
        co_await RealSeconds(std::max(countdownUpdateInterval, kShortestTick));
    }
}

// Restores the test values if test mode is on and has been used before, the item's own count ahead
// of the shared one. With test mode off it clears the shared values and the mark, so later calls
// find nothing to do. The items' own test counts stay stored, but are read only in test mode.
void IAPItemButton::LoadTestState() {
    const bool stored = Preferences::GetInt(kTestEnabledKey) == 1;
    if (enableTestingMode && stored) {
        const int own = iapItem ? Preferences::GetInt(Key(kTestCountKey, "_" + iapItem->itemId), -1) : -1;
        testAdCount = own >= 0 ? own : Preferences::GetInt(kTestCountKey, 0);
        testHoursToSkip = Preferences::GetInt(kTestOffsetKey);
    } else if (!enableTestingMode && stored) {
        Log::Info("[IAPItemButton] Testing mode disabled - clearing test data to prevent interference");
        Preferences::Delete(kTestCountKey);
        Preferences::Delete(kTestOffsetKey);
        Preferences::SetInt(kTestEnabledKey, 0);
        Preferences::Save();
    }
}

// True means the caller must return without acting; the warning is already logged.
bool IAPItemButton::RefuseOutsideTestMode() const {
    if (enableTestingMode) return false;
    Log::Warning("[IAPItemButton] Testing mode is not enabled!");
    return true;
}

void IAPItemButton::SetTestAdCount(int count) {
    if (RefuseOutsideTestMode()) return;
    if (!iapItem || iapItem->itemId.empty())
        return Log::Warning("[IAPItemButton] Cannot set test ad count - no item assigned!");
    // With a limit of 5, 10 becomes 5 and -1 becomes 0. std::clamp requires a limit of at least 0.
    testAdCount = std::clamp(count, 0, dailyAdLimit);
    Preferences::SetInt(Key(kTestCountKey, "_" + iapItem->itemId), testAdCount);
    Preferences::SetInt(kTestEnabledKey, 1);
    Preferences::Save();
    Log::Info("[IAPItemButton] Test ad count set to: {}/{} for item: {}", testAdCount, dailyAdLimit, iapItem->itemId);
    UpdateUI();
}

void IAPItemButton::SetTestTimeOffset(int hours) {
    if (RefuseOutsideTestMode()) return;
    testHoursToSkip = hours;
    Preferences::SetInt(kTestOffsetKey, hours);
    Preferences::SetInt(kTestEnabledKey, 1);
    Preferences::Save();
    // Must follow the new offset, which StoreNow() reads, so that a reset due at the moved time
    // happens now.
    CheckAndResetDailyLimit();
    UpdateUI();
}

void IAPItemButton::SetTestCountdownSeconds(float seconds) {
    if (RefuseOutsideTestMode()) return;
    // Any value from 0 up fixes the displayed time, so a negative one becomes 0 here; -1, set by
    // ClearTestingData, gives the display back to the real countdown.
    testCountdownSeconds = std::max(seconds, 0.f);
    UpdateCountdownTimer();
}

void IAPItemButton::ResetTestAdLimit() {
    if (RefuseOutsideTestMode()) return;
    if (!iapItem || iapItem->itemId.empty())
        return Log::Warning("[IAPItemButton] Cannot reset test ad limit - no item assigned!");
    const std::string& id = iapItem->itemId;
    testAdCount = 0;
    // Zeroed before StoreNow() is asked for the date below, so the day stored is the real one, not
    // the one skipped to.
    testHoursToSkip = 0;
    Preferences::SetInt(Key(kTestCountKey, "_" + id), 0);
    Preferences::SetInt(kTestOffsetKey, 0);
    Preferences::SetString(Key(kLastDateKey, id), StoreNow().DayKey());
    Preferences::Delete(Key(kLimitReachedKey, id));
    Preferences::SetInt(Key(kCountKey, id), 0);
    Preferences::Save();
    UpdateUI();
}

void IAPItemButton::SimulateWatchAd() {
    if (RefuseOutsideTestMode()) return;
    const int count = GetDailyAdsWatched();
    if (count >= dailyAdLimit)
        return Log::Warning("[IAPItemButton] Ad limit already reached ({}/{})!", count, dailyAdLimit);
    // Counts an ad without showing one and grants nothing.
    IncrementDailyAdCount();
    testAdCount = GetDailyAdsWatched();
    UpdateUI();
}

void IAPItemButton::Simulate24HoursPassed() {
    if (RefuseOutsideTestMode()) return;
    // Adds to the hours already skipped: two calls in a row from zero give 48.
    SetTestTimeOffset(testHoursToSkip + 24);
}

// Unlike the other test methods, it also runs with test mode off.
void IAPItemButton::ClearTestingData() {
    Preferences::Delete(kTestEnabledKey);
    Preferences::Delete(kTestCountKey);
    Preferences::Delete(kTestOffsetKey);
    Preferences::Save();
    testAdCount = 0;
    testHoursToSkip = 0;
    testCountdownSeconds = -1.f;
    UpdateUI();
}

}  // namespace SKV::IAP
