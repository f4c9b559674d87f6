/*
 * Collects figures about sessions and races and writes reports to the log. Gaining and losing
 * application focus opens and closes a session, while game code calls the Track methods. Race
 * figures gather in one record that TrackRaceStart() replaces and TrackRaceFinish() marks as
 * ended. Methods that change this state check enableAnalytics themselves, so the figures keep
 * counting when only logging is off.
 */
#include "game/services/analytics/AnalyticsManager.h"

#include "engine/core/Format.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Time.h"

template <class... Args>
void AnalyticsManager::Report(fmt::format_string<Args...> format, Args&&... args) const {
    if (!enableAnalytics || !enableLogging) return;
    Log::Info("[AnalyticsManager] {}", fmt::format(format, std::forward<Args>(args)...));
}

void AnalyticsManager::StartGameSession() {
    // A session that is already open keeps its start time, so a repeated focus event does not
    // shorten it.
    if (!enableAnalytics || sessionStartTime) return;
    sessionStartTime = Time::Realtime();
    Report("Game session started");
}

void AnalyticsManager::EndGameSession() {
    if (!enableAnalytics || !sessionStartTime) return;
    Report("Game session ended - Duration: {}s", Format::Fixed(Time::Realtime() - *sessionStartTime, 1));
    sessionStartTime.reset();
}

void AnalyticsManager::TrackRaceStart(std::string_view trackName, bool isMultiplayer, int carIndex) {
    if (!enableAnalytics) return;
    // Assigning a whole new record also drops the laps, crashes, drifts and tricks of the previous
    // race.
    race = {.trackName = std::string(trackName), .startTime = Time::Realtime(), .isActive = true};
    currentCarIndex = carIndex;
    Report("Race started - Track: {}, Car: {}, Multiplayer: {}", trackName, carIndex, Format::Bool(isMultiplayer));
}

void AnalyticsManager::TrackRaceFinish(bool didWin, int finishPosition, float durationSeconds, int, int, int, int,
                                       float, float) {
    // Clearing the flag while reading it lets each started race be reported once; a second finish,
    // or one without a start, is ignored. With analytics off the flag is not touched.
    if (!enableAnalytics || !std::exchange(race.isActive, false)) return;
    // A duration of zero or less means that the caller has none, so the clock is used: a start at
    // 100 s and a finish at 187.5 s give 87.5 s.
    const double duration = durationSeconds > 0 ? durationSeconds : Time::Realtime() - race.startTime;
    Report("Race finished - Win: {}, Position: {}, Duration: {}s", Format::Bool(didWin), finishPosition,
           Format::Fixed(duration, 1));
}

void AnalyticsManager::TrackFreeRoamSession(float duration, float distance, int) {
    Report("Free roam session - Duration: {}s, Distance: {}m", Format::Fixed(duration, 1), Format::Fixed(distance, 1));
}

void AnalyticsManager::TrackLapComplete(float lapTime) {
    // The lap is counted while the arguments are evaluated, before Report() checks enableLogging,
    // so the count advances even if nothing is logged.
    if (enableAnalytics) Report("Lap {} completed - Time: {}s", ++race.lapCount, Format::Fixed(lapTime, 2));
}

void AnalyticsManager::TrackCrash() {
    if (enableAnalytics) ++race.crashCount;
}

void AnalyticsManager::TrackDrift(float, float, int driftPoints) {
    if (enableAnalytics) race.driftPoints += driftPoints;
}

void AnalyticsManager::TrackDriftChain(float chainLength) {
    if (enableAnalytics) race.longestDriftChain = std::max(race.longestDriftChain, chainLength);
}

void AnalyticsManager::TrackTrick(std::string_view trickName, int trickPoints) {
    // The condition covers only the count; Report() makes its own check.
    if (enableAnalytics) ++race.tricksCount;
    Report("Trick performed: {} - Points: {}", trickName, trickPoints);
}

void AnalyticsManager::TrackSpeedAchievement(float speed) {
    if (enableAnalytics) race.maxSpeed = std::max(race.maxSpeed, speed);
}

void AnalyticsManager::TrackStoreOpened(std::string_view storeTab) {
    Report("Store opened - Tab: {}", storeTab);
}

void AnalyticsManager::TrackLevelUp(int newLevel, int totalXP) {
    Report("Level up - New Level: {}, Total XP: {}", newLevel, totalXP);
}

void AnalyticsManager::TrackCarUnlocked(int carIndex, std::string_view carName, std::string_view unlockMethod, int) {
    Report("Car unlocked - Index: {}, Name: {}, Method: {}", carIndex, carName, unlockMethod);
}

void AnalyticsManager::TrackCarSelected(int carIndex, std::string_view carName) {
    if (enableAnalytics) currentCarIndex = carIndex;
    Report("Car selected - Index: {}, Name: {}", carIndex, carName);
}

void AnalyticsManager::TrackCurrencySpent(std::string_view currencyType, int amount, std::string_view,
                                          std::string_view itemName) {
    Report("Currency spent - Type: {}, Amount: {}, Item: {}", currencyType, amount, itemName);
}

void AnalyticsManager::IncrementSessionCount() {
    Preferences::AddToInt(SESSION_COUNT_KEY, 1);
    Preferences::Save();
}

void AnalyticsManager::UpdateDailyPlaytime(float sessionDuration) {
    // Adds to the stored total: 120 s stored and a session of 30 s give 150 s.
    Preferences::SetFloat(DAILY_PLAYTIME_KEY, Preferences::GetFloat(DAILY_PLAYTIME_KEY) + sessionDuration);
    Preferences::Save();
}

int AnalyticsManager::CalculatePlayerLevel(int xp) {
    constexpr double kXpScale = 100;
    // The level grows with the square root of the XP: 400 gives 2, 899 still 2 and 900 gives 3.
    // The lower bound of 1 makes level 1 the minimum and keeps negative XP out of the root.
    return static_cast<int>(std::sqrt(std::max(1.0, xp / kXpScale)));
}

void AnalyticsManager::OnCreate() {
    SingeltonBase::OnCreate();
    // Checked after the base has run, so that an object which is not the singleton's instance logs
    // nothing.
    if (!IsInstance() || !enableLogging) return;
    if (enableAnalytics) {
        Log::Warning("[AnalyticsManager] No analytics service is part of this build; reports go to the log.");
    } else {
        Log::Info("[AnalyticsManager] Analytics is disabled");
    }
}

// A session is one stretch in focus: leaving the game ends it, and coming back starts a new one.
void AnalyticsManager::OnApplicationFocus(bool focused) {
    if (focused) {
        StartGameSession();
    } else {
        EndGameSession();
    }
}
