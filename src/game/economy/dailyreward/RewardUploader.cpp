/*
 * Reads "RewardCycles" once at start to learn whether the store answers, then writes both reward
 * weeks and the name of the active one. The value read is dropped; only a failure matters, and it
 * ends the run before any write. Both weeks are turned into day maps before the first write, so
 * one incomplete week stops the whole upload.
 */
#include "game/economy/dailyreward/RewardUploader.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/economy/dailyreward/RewardsData.h"

namespace {

constexpr int kDays = 7;

/// The days by their index as decimal text, "0" to "6"; nothing when the week holds fewer than seven.
std::optional<nlohmann::ordered_json> DayMap(const RewardsData::DailyRewards& week) {
    nlohmann::ordered_json days = nlohmann::ordered_json::object();
    for (int index = 0; index < kDays; ++index) {
        // An empty slot counts as a missing day, just like a list that is too short. Days after
        // the seventh are ignored.
        if (index >= static_cast<int>(week.rewards.size()) || !week.rewards[index]) return std::nullopt;
        const RewardsData::WeekData& day = *week.rewards[index];
        days[std::to_string(index)] = {
            {"type", RewardTypeName(day.types)}, {"amount", day.amount}, {"isExclusivePaint", day.isExclusivePaint}};
    }
    return days;
}

}  // namespace

void RewardUploader::OnStart() {
    if (!database) database = JsonTreeStore::Default();
    CheckAndUpload();
}

Task<> RewardUploader::CheckAndUpload() {
    try {
        co_await database->ReadAsync("RewardCycles");
    } catch (const std::exception& error) {
        Log::Error("[RewardUploader] The database could not be set up: {}", error.what());
        co_return;
    }
    // The component may have been destroyed while the read was pending, so this comes before any
    // further use of its members.
    if (!IsAlive()) co_return;
    Log::Info("[RewardUploader] The database is ready.");
    UploadToFirebase();
}

void RewardUploader::UploadToFirebase() {
    // This method is public and may be called before OnStart has chosen a store.
    if (!database) database = JsonTreeStore::Default();
    std::optional<nlohmann::ordered_json> weekA;
    std::optional<nlohmann::ordered_json> weekB;
    if (rewardsData && rewardsData->dailyRewrdsWeek.size() >= 2) {
        weekA = DayMap(rewardsData->dailyRewrdsWeek[0]);
        weekB = DayMap(rewardsData->dailyRewrdsWeek[1]);
    }
    if (!weekA || !weekB) {
        Log::Error("[RewardUploader] Both reward weeks need seven days; nothing was uploaded.");
        return;
    }
    const nlohmann::ordered_json cycles = {{"WeekA", *weekA}, {"WeekB", *weekB}};
    database->WriteAsync("RewardCycles", cycles.dump());
    // Dumping through JSON adds the quotes that make the name a valid JSON string.
    database->WriteAsync("DailyRewardConfig/ActiveWeek", nlohmann::json("WeekA").dump());
    Log::Info("Uploaded OK");
}
