#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"

/// The score, popped tires and best combo of each player of the tire challenge, and their ranking. Its rows outlive
/// scenes; ids below 2 all mean player 1, the one who plays on this device.
class Scoreboard {
public:
    struct SBPlayer {
        int Id = 0;
        std::string Name;

        SBPlayer() = default;
        /// A blank name becomes "Player {id}".
        SBPlayer(int id, std::string name);

        bool operator==(const SBPlayer& other) const { return Id == other.Id; }
        std::string ToString() const;
    };

    struct PlayerData {
        SBPlayer Player;
        int Score = 0;
        int Tires = 0;
        int BestCombo = 0;
    };

    /// Each with the row's player and the new value. Nothing in the game listens.
    static inline Event<const SBPlayer&, int> OnScoreChanged;
    static inline Event<const SBPlayer&, int> OnTirePopped;
    static inline Event<const SBPlayer&, int> OnComboChanged;  ///< the chain just considered

    Scoreboard() = delete;

    /// An existing row keeps its counters, and takes the name unless it is blank.
    static SBPlayer RegisterPlayer(int id, const std::string& name);
    static SBPlayer GetPlayer(int id, const std::string& nameIfCreate) { return RegisterPlayer(id, nameIfCreate); }
    static void SetLocalPlayer(int id, const std::string& name);
    static const SBPlayer& LocalPlayer();
    static void SetLocal(const SBPlayer& player);
    static bool HasLocalPlayer() { return LocalPlayer().Id != 0; }

    static void AddScore(const SBPlayer& player, int delta);
    static void IncTires(const SBPlayer& player);
    /// Keeps the longer of the best combo and `chain`.
    static void ConsiderCombo(const SBPlayer& player, int chain);
    static void ResetStats(const SBPlayer& player);
    static void AddScore(int playerId, int delta) { AddScore(GetPlayer(playerId, {}), delta); }
    static void IncTires(int playerId) { IncTires(GetPlayer(playerId, {})); }
    static void ConsiderCombo(int playerId, int chain) { ConsiderCombo(GetPlayer(playerId, {}), chain); }
    static void ResetStats(int playerId) { ResetStats(GetPlayer(playerId, {})); }

    static int GetScore(const SBPlayer& player) { return GetOrCreate(player).Score; }
    static int GetTires(const SBPlayer& player) { return GetOrCreate(player).Tires; }
    static int GetLongestCombo(const SBPlayer& player) { return GetOrCreate(player).BestCombo; }
    /// 1 for the leader; -1 for a player without a row.
    static int GetRank(const SBPlayer& player);
    static PlayerData* GetData(const SBPlayer& player);
    static PlayerData& GetOrCreate(const SBPlayer& player);

    /// -1 and 0 without a local player.
    static int GetMyRank();
    static int GetMyScore();
    static int GetMyTires();
    static int GetMyLongestCombo();

    /// Every player, the leader first. Among players tied for the lead one is picked at random, and stays first for as
    /// long as it is tied; below it the order is score, tires and best combo, each from high to low, then the id.
    static std::vector<SBPlayer> Rank();
};
