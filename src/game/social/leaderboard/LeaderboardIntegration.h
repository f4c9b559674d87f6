#pragma once

#include "engine/scene/Component.h"
#include "game/playerdata/SavedData.h"
#include "game/social/leaderboard/LeaderboardTypes.h"

struct PlayerData;
struct SessionResult;

/// Turns what happens in the game into leaderboard scores: keeps the statistics in the progress record, saves them,
/// and submits each one's current value to its weekly and its monthly board. Kept across scenes; the service and the
/// handler sit on its object, so that drives find them.
class LeaderboardIntegration : public Component {
public:
    bool submitOnSessionEnd = true;
    bool submitOnStatChange = false;
    bool trackTiresPops = true;
    /// Shows the developers' window with "Submit Current Stats".
    bool showDebugWindow = false;

    static inline Ref<LeaderboardIntegration> Instance;

    /// After a purchase paid in gold.
    void TrackGoldSpent(int amount);
    /// Folds a finished drive into the statistics and submits every board.
    void SubmitSessionResults(const SessionResult& result);
    /// Submits the five statistics other than the tandem score, changing nothing.
    void SubmitCurrentStats();

    void HandleTirePop();
    void HandleStatChanged(SavedData::Stat stat, int oldValue, int newValue);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    void SubmitAllLeaderboards(const PlayerData& pd, const SessionResult* result);
    /// Keeps the drive's best points and longest chain; true when either changed.
    bool UpdatePlayerStats(PlayerData& pd, const SessionResult& result);
    void SubmitToAll(SkarvelMirvo::Leaderboard::LeaderboardType type, int64_t score);
    void DrawDebugWindow();

    bool listensToStats = false;
    bool listensToTires = false;
};
