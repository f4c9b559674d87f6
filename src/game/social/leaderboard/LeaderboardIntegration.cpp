/*
 * Listens to game events, updates the matching statistic in the player's record, saves it and
 * passes the new value to LeaderboardHandler. Spending and finished drives are heard from creation
 * to destruction, while stat changes, tire pops and the debug window follow the component being
 * enabled. What is submitted is the stored total or best, not the amount of the single event.
 */
#include "game/social/leaderboard/LeaderboardIntegration.h"

#include <algorithm>

#include "engine/debug/DebugGui.h"
#include "engine/math/Scalar.h"
#include "game/common/EventHandler.h"
#include "game/common/SessionResult.h"
#include "game/economy/wallet/Wallet.h"
#include "game/playerdata/DataHandler.h"
#include "game/social/leaderboard/LeaderboardHandler.h"

using namespace SkarvelMirvo::Leaderboard;

namespace {

void Save() {
    if (const auto data = DataHandler::TryGetExisting()) data->SaveData(true);
}

// The best score over all tandem stages, or 0 without stages. Stages at 800, 1200 and 500 give
// 1200.
int64_t BestTandemScore(const PlayerData& pd) {
    int64_t best = 0;
    for (const auto& stage : pd.tandemProgress.stages) best = std::max<int64_t>(best, stage.highScore);
    return best;
}

}  // namespace

void LeaderboardIntegration::OnCreate() {
    // Returns before subscribing, so a duplicate never counts the same purchase or drive a second
    // time.
    if (Instance && Instance.Get() != this) return GetObject().Destroy();
    Instance = this;
    GetObject().KeepAcrossScenes();
    Wallet::OnGoldSpent.Add(*this, &LeaderboardIntegration::TrackGoldSpent);
    EventHandler::OnDriveCredited.Add(*this, &LeaderboardIntegration::SubmitSessionResults);
}

void LeaderboardIntegration::OnDestroy() {
    Wallet::OnGoldSpent.Remove(*this);
    EventHandler::OnDriveCredited.Remove(*this);
}

void LeaderboardIntegration::OnEnable() {
    // The switches are read only here; changing one while the component is enabled takes effect
    // the next time it is enabled.
    listensToStats = submitOnStatChange;
    listensToTires = trackTiresPops;
    if (listensToStats) SavedData::OnStatChanged.Add(*this, &LeaderboardIntegration::HandleStatChanged);
    if (listensToTires) EventHandler::OnTirePop.Add(*this, &LeaderboardIntegration::HandleTirePop);
    if (showDebugWindow) debug::OnGui().Add(*this, &LeaderboardIntegration::DrawDebugWindow);
}

void LeaderboardIntegration::OnDisable() {
    // All three are removed without looking at the switches, since those may have changed after
    // OnEnable.
    SavedData::OnStatChanged.Remove(*this);
    EventHandler::OnTirePop.Remove(*this);
    debug::OnGui().Remove(*this);
}

// Starts one submission per period with the same score. The log line says that they were started;
// whether each succeeded is logged by the handler.
void LeaderboardIntegration::SubmitToAll(LeaderboardType type, int64_t score) {
    if (!LeaderboardHandler::Instance) {
        Log::Warning("[LeaderboardIntegration] LeaderboardHandler not initialized");
        return;
    }
    for (const LeaderboardPeriod period : kPeriods) LeaderboardHandler::SubmitPlayerScore(type, period, score);
    Log::Info("[LeaderboardIntegration] Submitted {}: {}", NameOf(type), score);
}

void LeaderboardIntegration::TrackGoldSpent(int amount) {
    PlayerData* pd = SavedData::TryGetPlayerData();
    if (!pd) return;
    // Saturates at the type's limit instead of wrapping to a negative total. The running total
    // goes to the board: purchases of 300 and then 200 submit 300 and then 500.
    pd->playerStats.goldSpent = math::SaturatingAdd(pd->playerStats.goldSpent, amount);
    Save();
    SubmitToAll(LeaderboardType::TopSpender, pd->playerStats.goldSpent);
}

void LeaderboardIntegration::HandleTirePop() {
    PlayerData* pd = SavedData::TryGetPlayerData();
    if (!pd) return;
    pd->playerStats.tiresPopped = math::SaturatingAdd(pd->playerStats.tiresPopped, 1);
    Save();
    SubmitToAll(LeaderboardType::TiresPopped, pd->playerStats.tiresPopped);
    Log::Info("[LeaderboardIntegration] Tire popped! Total: {}", pd->playerStats.tiresPopped);
}

void LeaderboardIntegration::HandleStatChanged(SavedData::Stat stat, int, int) {
    const PlayerData* pd = SavedData::TryGetPlayerData();
    if (!pd) return;
    // A change in gold submits the total spent, not the balance, so the old and new values of the
    // event are not needed.
    if (stat == SavedData::Stat::Gold) SubmitToAll(LeaderboardType::TopSpender, pd->playerStats.goldSpent);
    if (stat == SavedData::Stat::XP) SubmitToAll(LeaderboardType::MostExperienced, pd->WholeXP());
}

bool LeaderboardIntegration::UpdatePlayerStats(PlayerData& pd, const SessionResult& result) {
    PlayerStats& stats = pd.playerStats;
    bool changed = false;
    // Only a strictly higher value counts, so equalling a record neither changes nor saves
    // anything.
    if (result.driftPoints > stats.highestSkarvelPoints) {
        stats.highestSkarvelPoints = result.driftPoints;
        changed = true;
    }
    // Rounded before comparing because the stored record is whole. With 12 stored, a chain of 12.4
    // rounds to 12 and is no record; compared unrounded, it would count as a new one after every
    // such drive.
    if (const int chain = math::RoundToInt(result.longDriftChain); chain > stats.longestDriftChain) {
        stats.longestDriftChain = chain;
        changed = true;
    }
    if (changed) Save();
    return changed;
}

void LeaderboardIntegration::SubmitAllLeaderboards(const PlayerData& pd, const SessionResult* result) {
    const PlayerStats& stats = pd.playerStats;
    SubmitToAll(LeaderboardType::MostExperienced, pd.WholeXP());
    SubmitToAll(LeaderboardType::TrafficHighScore, stats.highestSkarvelPoints);
    SubmitToAll(LeaderboardType::TopSpender, stats.goldSpent);
    SubmitToAll(LeaderboardType::LongestDrift, stats.longestDriftChain);
    SubmitToAll(LeaderboardType::TiresPopped, stats.tiresPopped);
    // The result is used only as a sign that a drive has just ended; without it the tandem board
    // is left out.
    if (!result) return;
    // A player who has never scored in tandem is not entered with 0, whereas the five boards above
    // are sent whatever their value.
    if (const int64_t tandem = BestTandemScore(pd); tandem > 0) SubmitToAll(LeaderboardType::TandemHighScore, tandem);
}

void LeaderboardIntegration::SubmitSessionResults(const SessionResult& result) {
    // Turning this off also skips the update of the drive records, not just the submission.
    if (!submitOnSessionEnd) return;
    PlayerData* pd = SavedData::TryGetPlayerData();
    if (!pd) {
        Log::Warning("[LeaderboardIntegration] PlayerData not available");
        return;
    }
    // The returned flag is ignored: the boards get the current values even when the drive set no
    // record.
    UpdatePlayerStats(*pd, result);
    // The save may have put another record in place; the active one is read again.
    if (const PlayerData* current = SavedData::TryGetPlayerData()) SubmitAllLeaderboards(*current, &result);
}

void LeaderboardIntegration::SubmitCurrentStats() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("Must be in Play Mode");
        return;
    }
    const PlayerData* pd = SavedData::TryGetPlayerData();
    if (!pd) {
        Log::Warning("PlayerData not available");
        return;
    }
    SubmitAllLeaderboards(*pd, nullptr);
}

void LeaderboardIntegration::DrawDebugWindow() {
    debug::Window("Leaderboards", {20, 20, 0, 0}, [this] {
        if (debug::Button("Submit Current Stats")) SubmitCurrentStats();
    });
}
