/*
 * Keeps one row of counters per player in a shared table and ranks the rows on demand. The writing
 * methods find or create the row, change it and then raise an event with the row's own player. Ids
 * pass through RowId on the way to the table, so registration and lookup agree on the key. The
 * local player is stored beside the rows as a copy, and the chosen leader is remembered between
 * rankings.
 */
#include "game/modes/tires/scoring/Scoreboard.h"

#include <algorithm>
#include <climits>
#include <map>

#include "engine/core/RunLocal.h"
#include "engine/math/Random.h"

namespace {

constexpr int kLocalId = 1;

struct Table {
    std::map<int, Scoreboard::PlayerData> rows;
    int publishedWinnerId = 0;  ///< 0 for none; never cleared
    Scoreboard::SBPlayer local;
};

RunLocal<Table> table;

// Ids 1, 0 and below share row 1, which leaves 0 free to mean "none" for the winner and the local
// player.
int RowId(int id) {
    return id < 2 ? kLocalId : id;
}

// The sum is taken in 64 bits, where it cannot overflow, and then clamped: INT_MAX plus 100 stays
// INT_MAX instead of wrapping to a negative score.
int SaturatingAdd(int value, int delta) {
    const int64_t sum = int64_t{value} + delta;
    return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

// An empty name is blank too. The unsigned char matters, because std::isspace is undefined for
// negative values other than EOF.
bool IsBlank(const std::string& name) {
    return std::ranges::all_of(name, [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

Scoreboard::SBPlayer::SBPlayer(int id, std::string name)
    : Id(id), Name(IsBlank(name) ? fmt::format("Player {}", id) : std::move(name)) {}

std::string Scoreboard::SBPlayer::ToString() const {
    return fmt::format("{} ({})", Name, Id);
}

Scoreboard::SBPlayer Scoreboard::RegisterPlayer(int id, const std::string& name) {
    const int rowId = RowId(id);
    auto [row, created] = table->rows.try_emplace(rowId);
    // A new row needs its id and name even when the name is blank. On an existing row a blank name
    // changes nothing, which lets the overloads that take a bare id pass an empty one.
    if (created || !IsBlank(name)) row->second.Player = SBPlayer(rowId, name);
    return row->second.Player;
}

void Scoreboard::SetLocalPlayer(int id, const std::string& name) {
    table->local = RegisterPlayer(id, name);
}

const Scoreboard::SBPlayer& Scoreboard::LocalPlayer() {
    return table->local;
}

// Stores the player as given and creates no row; one with Id 0 makes HasLocalPlayer false.
void Scoreboard::SetLocal(const SBPlayer& player) {
    table->local = player;
}

void Scoreboard::AddScore(const SBPlayer& player, int delta) {
    PlayerData& row = GetOrCreate(player);
    row.Score = SaturatingAdd(row.Score, delta);
    OnScoreChanged.Raise(row.Player, row.Score);
}

void Scoreboard::IncTires(const SBPlayer& player) {
    PlayerData& row = GetOrCreate(player);
    ++row.Tires;
    OnTirePopped.Raise(row.Player, row.Tires);
}

void Scoreboard::ConsiderCombo(const SBPlayer& player, int chain) {
    PlayerData& row = GetOrCreate(player);
    row.BestCombo = std::max(row.BestCombo, chain);
    // Reports the current chain even when the best is longer: a chain of 2 after a best of 5
    // raises 2 and keeps 5.
    OnComboChanged.Raise(row.Player, chain);
}

// Clears the counters but keeps the row, its name and the remembered winner.
void Scoreboard::ResetStats(const SBPlayer& player) {
    PlayerData& row = GetOrCreate(player);
    row.Score = row.Tires = row.BestCombo = 0;
    OnScoreChanged.Raise(row.Player, 0);
    OnTirePopped.Raise(row.Player, 0);
    OnComboChanged.Raise(row.Player, 0);
}

// Not a pure read: Rank may pick and store a new winner on the way.
int Scoreboard::GetRank(const SBPlayer& player) {
    const std::vector<SBPlayer> ranking = Rank();
    const auto found = std::ranges::find(ranking, RowId(player.Id), &SBPlayer::Id);
    return found == ranking.end() ? -1 : static_cast<int>(found - ranking.begin()) + 1;
}

Scoreboard::PlayerData* Scoreboard::GetData(const SBPlayer& player) {
    const auto row = table->rows.find(RowId(player.Id));
    return row == table->rows.end() ? nullptr : &row->second;
}

Scoreboard::PlayerData& Scoreboard::GetOrCreate(const SBPlayer& player) {
    if (PlayerData* row = GetData(player)) return *row;
    RegisterPlayer(player.Id, player.Name);
    // Cannot be null, since RegisterPlayer has just filled the row under the same RowId.
    // References into a std::map also stay valid when other rows are added.
    return *GetData(player);
}

int Scoreboard::GetMyRank() {
    return HasLocalPlayer() ? GetRank(LocalPlayer()) : -1;
}

int Scoreboard::GetMyScore() {
    return HasLocalPlayer() ? GetScore(LocalPlayer()) : 0;
}

int Scoreboard::GetMyTires() {
    return HasLocalPlayer() ? GetTires(LocalPlayer()) : 0;
}

int Scoreboard::GetMyLongestCombo() {
    return HasLocalPlayer() ? GetLongestCombo(LocalPlayer()) : 0;
}

std::vector<Scoreboard::SBPlayer> Scoreboard::Rank() {
    std::vector<const PlayerData*> rows;
    for (const auto& [id, row] : table->rows) rows.push_back(&row);
    if (rows.empty()) return {};

    const int best = (*std::ranges::max_element(rows, {}, &PlayerData::Score))->Score;
    std::vector<int> leaders;
    for (const PlayerData* row : rows) {
        if (row->Score == best) leaders.push_back(row->Player.Id);
    }
    int& winner = table->publishedWinnerId;
    // The earlier pick holds while it is among the leaders, so repeated calls agree. With scores
    // 500, 500 and 300 for ids 1, 2 and 3, a pick of 2 gives the order 2, 1, 3 until the lead
    // changes.
    if (winner == 0 || std::ranges::find(leaders, winner) == leaders.end()) {
        winner = leaders[Random::Shared().Range(0, static_cast<int>(leaders.size()))];
    }

    std::ranges::sort(rows, [winner](const PlayerData* a, const PlayerData* b) {
        const bool aWins = a->Player.Id == winner;
        const bool bWins = b->Player.Id == winner;
        // The winner goes ahead of rows with the same score, even those with more tires or a
        // better combo.
        if (aWins != bWins) return aWins;
        // High to low on the counters, low to high on the id.
        return std::tuple(b->Score, b->Tires, b->BestCombo, a->Player.Id) <
               std::tuple(a->Score, a->Tires, a->BestCombo, b->Player.Id);
    });
    // Players are copied out, so the result does not point into the table.
    std::vector<SBPlayer> ranking;
    for (const PlayerData* row : rows) ranking.push_back(row->Player);
    return ranking;
}
