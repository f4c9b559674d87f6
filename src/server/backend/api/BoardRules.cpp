#include "server/backend/api/BoardRules.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "net/wire/backend/BackendError.h"
#include "net/wire/backend/Scoring.h"
#include "server/backend/GameData.h"

using nlohmann::json;

namespace backend {
namespace {

/// The seconds of the longest tandem run, which the chase lasts.
double LongestTandemRun(const GameData& data) {
    const json stages = data.Read("tandem/stages.json").value("stages", json::array());
    double longest = 0;
    for (const json& stage : stages) {
        const std::string run = stage.value("replayFilename", "");
        if (run.empty()) continue;
        const json frames = data.Read("TandemReplays/" + run + ".json").value("frames", json::array());
        if (!frames.empty()) longest = std::max(longest, frames.back().value("t", 0.0));
    }
    if (longest <= 0) throw std::runtime_error("The game's tandem stages have no runs.");
    return longest;
}

}  // namespace

std::string_view StatisticOf(std::string_view boardId) {
    const std::size_t separator = boardId.find('_');
    return separator == std::string_view::npos ? std::string_view() : boardId.substr(separator + 1);
}

BoardRules::BoardRules(Database& database, const GameData& data, const BoardLimits& limits) : totals(database) {
    using namespace scoring;
    // A drive banks its drifts into a total that holds kMostPointsADrive, so no drive earns a higher score or a longer
    // chain. A tandem chase scores the top drift rate times the perfect zone's at most, for as long as its run lasts
    // and one second more for the frame that ends it.
    const double tandem = kTopDriftTier * kPerfectTandemMultiplier * (LongestTandemRun(data) + 1);
    ceilings = {{"traffichighscore", kMostPointsADrive},
                {"longestdrift", kMostPointsADrive},
                {"tandemhighscore", static_cast<std::int64_t>(std::ceil(tandem))}};
    growths = {{"tirespopped", {limits.tiresPerHour, limits.tiresAllowance}},
               {"topspender", {limits.goldPerHour, limits.goldAllowance}},
               {"mostexperienced", {limits.experiencePerHour, limits.experienceAllowance}}};
}

std::optional<std::int64_t> BoardRules::CeilingOf(const std::string& boardId) const {
    const auto ceiling = ceilings.find(StatisticOf(boardId));
    if (ceiling == ceilings.end()) return std::nullopt;
    return ceiling->second;
}

void BoardRules::Check(const std::string& boardId, const std::string& ownerId, std::int64_t score,
                       std::int64_t nowTicks) {
    const std::string_view statistic = StatisticOf(boardId);
    if (const auto ceiling = CeilingOf(boardId); ceiling && score > *ceiling) {
        Log::Limited(Log::Level::Warning, "backend.board-ceiling", 1,
                     "[Backend] Refused a score of {} on {} from {}: no drive earns more than {}.", score, boardId,
                     ownerId, *ceiling);
        throw BackendError::Invalid(fmt::format("No drive scores more than {} on this board.", *ceiling));
    }
    const auto growth = growths.find(statistic);
    if (growth != growths.end() && !totals.Take(ownerId, std::string(statistic), score, nowTicks, growth->second)) {
        Log::Limited(Log::Level::Warning, "backend.board-growth", 1,
                     "[Backend] Refused a total of {} on {} from {}: it grew faster than the game pays.", score,
                     boardId, ownerId);
        throw BackendError::Invalid("This total grew faster than the game can pay.");
    }
}

}  // namespace backend
