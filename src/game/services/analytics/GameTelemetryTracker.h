#pragma once

#include "game/common/SingeltonBase.h"

/// One named text or number of a telemetry event.
struct FirebaseParam {
    FirebaseParam(std::string_view name, std::string_view text);
    FirebaseParam(std::string_view name, int64_t number) : name(name), longValue(number) {}

    std::string name;
    std::string stringValue;
    int64_t longValue = 0;
    bool isString = false;
};

/// Counts, in the device's preferences, how often and how long each mode is played and which cars are chosen, and
/// takes note of what happens in the garage. Nothing leaves the device. `Instance()` is never null.
class GameTelemetryTracker : public SingeltonBase<GameTelemetryTracker>, public IAutoCreateSingleton {
public:
    using Name = std::string_view;

    static constexpr Name ModeCountPrefix = "telemetry_mode_count_";
    static constexpr Name ModeSecondsPrefix = "telemetry_mode_seconds_";
    static constexpr Name CarSelectPrefix = "telemetry_car_select_count_";
    static constexpr Name KnownCarsKey = "telemetry_known_car_ids";

    bool enableTelemetry = true;
    bool enableDebugLogs = false;

    /// The game does this once its first scene has loaded.
    static void EnsureCreated() { Instance(); }

    void TrackModeSessionStarted(Name modeName, Name sceneName, int carId, Name carName, Name source);
    void TrackModeSessionEnded(Name reason, int driftPoints = 0, float distanceMeters = 0.f);

    void TrackCarPreviewed(int carId, Name carName, bool owned, Name source);
    void TrackCarSelected(int carId, Name carName, Name source);
    void TrackCarPurchased(int carId, Name carName, Name currencyType, int cost, Name source);
    void TrackCarUnlocked(int carId, Name carName, Name unlockSource, int value);
    void TrackCarRented(int carId, Name carName, Name rentSource, float durationHours, int cost);

    /// A negative car id stands for the current car.
    void TrackCustomizationPanelOpened(Name panelName, int carId = -1);
    void TrackDecalSelected(int carId, int decalIndex, Name decalType);
    void TrackDecalApplied(int carId, int decalIndex, Name decalType, int totalDecalsOnCar);
    void TrackDecalRemoved(int carId, int decalIndex, int totalDecalsOnCar);
    void TrackDecalsReset(int carId);
    void TrackDecalsPurchased(int carId, int count, int coinCost, int goldCost);
    void TrackRimPreviewed(int carId, int rimId, Name category);
    void TrackRimSelected(int carId, int rimId, Name category);
    void TrackRimPurchased(int carId, int rimId, Name category, Name currencyType, int cost);

    std::string GetMostPlayedModeByCount() const { return GetBestMode(ModeCountPrefix); }
    std::string GetMostPlayedModeBySeconds() const { return GetBestMode(ModeSecondsPrefix); }
    std::string GetBestMode(Name prefix) const;
    static int GetMostSelectedCarId();

    static std::string TryGetUserId();
    static int TryGetCurrentCarId();
    static int TryGetOwnedCarCount();
    static bool TryPlayerHasDecals();
    static bool TryPlayerHasRims();

private:
    struct ModeSession {
        std::string mode;
        std::string scene;
        int carId = -1;
        std::string carName;
        double startRealtime = 0;
    };

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override { TrackModeSessionEnded("app_quit"); }

    /// The one place where a service would be handed the events.
    void LogEvent(Name eventName, std::initializer_list<FirebaseParam> parameters) const;
    void DebugLog(std::string_view message) const;

    ModeSession active;
    bool modeSessionActive = false;
    bool resumeModeAfterPause = false;
};
