#pragma once

#include "game/common/SingeltonBase.h"

/// Where the game reports what the player does. No analytics service is connected: it keeps the figures of the current
/// race and writes log lines, and some reports go nowhere. `Instance()` may be null.
class AnalyticsManager : public SingeltonBase<AnalyticsManager> {
public:
    static constexpr std::string_view SESSION_COUNT_KEY = "analytics_session_count";
    static constexpr std::string_view DAILY_PLAYTIME_KEY = "analytics_daily_playtime";

    struct Race {
        std::string trackName;
        double startTime = 0;  ///< s of real time
        bool isActive = false;
        int lapCount = 0;
        int crashCount = 0;
        int64_t driftPoints = 0;
        int tricksCount = 0;
        float maxSpeed = 0.f;
        float longestDriftChain = 0.f;
    };

    bool enableAnalytics = true;
    bool enableLogging = true;

    const Race& CurrentRace() const { return race; }
    int CurrentCarIndex() const { return currentCarIndex; }

    void StartGameSession();
    void EndGameSession();

    void TrackRaceStart(std::string_view trackName, bool isMultiplayer, int carIndex);
    void TrackRaceFinish(bool didWin, int finishPosition, float durationSeconds, int driftPoints, int tricksCount,
                         int xpEarned, int coinsEarned, float maxSpeed, float longestDriftChain);
    void TrackFreeRoamSession(float duration, float distance, int driftPoints);
    void TrackLapComplete(float lapTime);
    void TrackCrash();
    void TrackDrift(float driftAngle, float driftSpeed, int driftPoints);
    void TrackDriftChain(float chainLength);
    void TrackTrick(std::string_view trickName, int trickPoints);
    void TrackSpeedAchievement(float speed);

    void TrackStoreOpened(std::string_view storeTab);
    void TrackLevelUp(int newLevel, int totalXP);
    void TrackCarUnlocked(int carIndex, std::string_view carName, std::string_view unlockMethod, int cost);
    void TrackCarSelected(int carIndex, std::string_view carName);
    void TrackCurrencySpent(std::string_view currencyType, int amount, std::string_view itemType,
                            std::string_view itemName);

    /// These only a connected service would record.
    void TrackStoreTabChanged(std::string_view /*fromTab*/, std::string_view /*toTab*/) {}
    void TrackCurrencyEarned(std::string_view /*currencyType*/, int /*amount*/, std::string_view /*source*/) {}
    void TrackScreenView(std::string_view /*screenName*/) {}
    void TrackButtonClick(std::string_view /*buttonName*/, std::string_view /*screenName*/) {}
    void TrackAdShown(std::string_view /*adType*/, std::string_view /*placement*/) {}
    void TrackAdRewardEarned(std::string_view /*adType*/, std::string_view /*rewardType*/, int /*rewardAmount*/) {}
    void SetUserProperties() {}
    void TrackDailyActiveUser() {}

    static void IncrementSessionCount();
    static void UpdateDailyPlaytime(float sessionDuration);
    static int CalculatePlayerLevel(int xp);

private:
    void OnCreate() override;
    void OnStart() override { StartGameSession(); }
    void OnDestroy() override { EndGameSession(); }
    void OnApplicationPause(bool paused) override { OnApplicationFocus(!paused); }
    void OnApplicationFocus(bool focused) override;

    /// Logs, unless analytics or logging is off.
    template <class... Args>
    void Report(fmt::format_string<Args...> format, Args&&... args) const;

    Race race;
    int currentCarIndex = -1;
    std::optional<double> sessionStartTime;  ///< s of real time, while a play session runs
};
