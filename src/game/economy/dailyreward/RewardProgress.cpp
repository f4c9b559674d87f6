/*
 * Converts the daily reward's progress, claim request and claim answer to JSON text and back, and
 * maps reward kinds to the names they are stored under. Writing uses an ordered JSON object, so
 * members come out in the order listed here; reading goes through JsonNode, which gives absent
 * numbers and texts a default. The progress nested in a claim answer passes through the same
 * reader as a stored record, so both must have the same shape.
 */
#include "game/economy/dailyreward/RewardProgress.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonNode.h"

namespace {

// Indexed by the enum's number, so the order must follow RewardTypes: CrateKey is 2 and finds
// "CrateKey". Renaming an entry makes RewardTypeNamed return none for data that still holds the
// old name.
constexpr const char* kTypeNames[] = {"Coins", "Key", "CrateKey", "Gold", "ExclusivePaint"};

nlohmann::ordered_json ProgressBody(const PlayerRewardProgress& progress) {
    nlohmann::ordered_json claimed = nlohmann::ordered_json::array();
    for (const bool day : progress.claimed) claimed.push_back(day);
    return {{"currentWeek", progress.currentWeek},
            {"dayIndex", progress.dayIndex},
            {"lastClaimUtc", progress.lastClaimUtc},
            {"claimed", std::move(claimed)}};
}

PlayerRewardProgress ReadProgress(const JsonNode& node) {
    if (!node.IsObject()) node.Fail("must be an object");
    PlayerRewardProgress progress;
    progress.currentWeek = node["currentWeek"].Int(0);
    progress.dayIndex = node["dayIndex"].Int(0);
    progress.lastClaimUtc = node["lastClaimUtc"].Int64(0);
    // A record without "claimed" keeps the seven false defaults. With one, the defaults are
    // cleared first; otherwise seven stored days would be appended to them and give fourteen.
    if (node.Has("claimed")) {
        progress.claimed.clear();
        for (const JsonNode& day : node["claimed"].Items()) progress.claimed.push_back(day.Bool());
    }
    return progress;
}

}  // namespace

const char* RewardTypeName(RewardTypes type) {
    return kTypeNames[static_cast<int>(type)];
}

std::optional<RewardTypes> RewardTypeNamed(const std::string& name) {
    // The match is exact, case included: "Gold" gives 3, "gold" gives none.
    for (int i = 0; i < static_cast<int>(std::size(kTypeNames)); ++i)
        if (name == kTypeNames[i]) return static_cast<RewardTypes>(i);
    return std::nullopt;
}

std::string PlayerRewardProgress::ToJson() const {
    return ProgressBody(*this).dump();
}

std::optional<PlayerRewardProgress> PlayerRewardProgress::FromJson(const std::string& text) {
    const JsonNode node = JsonNode::Parse(text, "reward progress");
    if (!node) return std::nullopt;
    return ReadProgress(node);
}

std::string DailyRewardClaimRequest::ToJson() const {
    const nlohmann::ordered_json body = {{"dayIndex", dayIndex},
                                         {"currentWeek", currentWeek},
                                         {"rewardType", rewardType},
                                         {"amount", amount},
                                         {"clientLastClaimUtc", clientLastClaimUtc}};
    return body.dump();
}

DailyRewardClaimResult DailyRewardClaimResult::Fail(std::string message) {
    // The members not named keep their defaults, so `success` is false and `progress` is none.
    return {.error = std::move(message)};
}

std::optional<DailyRewardClaimResult> DailyRewardClaimResult::FromJson(const std::string& text) {
    const JsonNode node = JsonNode::Parse(text, "daily reward claim");
    if (!node) return std::nullopt;
    if (!node.IsObject()) node.Fail("must be an object");
    DailyRewardClaimResult result{.success = node["success"].Bool(false),
                                  .error = node["error"].String(""),
                                  .rewardType = node["rewardType"].String(""),
                                  .amount = node["amount"].Int(0)};
    // Stays none when absent, so a caller can tell an answer without progress from one carrying a
    // fresh record of week 0, day 0.
    if (node.Has("progress")) result.progress = ReadProgress(node["progress"]);
    return result;
}
