/*
 * Submits scores to the backend's leaderboards and reads records and reset times back. Each
 * operation takes the session from NakamaSessionHolder, gives up early without one, and names its
 * board through GetLeaderboardId. Records pass through ToEntry on their way to the screens.
 * Failures end differently: SubmitScore retries and then returns false, FetchLeaderboard throws
 * on, and GetNextResetTime returns kNoResetTime.
 */
#include "game/social/leaderboard/NakamaLeaderboardService.h"

#include <charconv>

#include "engine/core/Text.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "net/backend/Client.h"

namespace SkarvelMirvo::Leaderboard {
namespace {

// The whole text must be one number that fits the type: "12" gives 12, while "12x", an empty text
// or a number out of range gives 0.
template <class Number>
Number ParseOrZero(const std::string& text) {
    Number value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

// Weekly and TiresPopped give "weekly_tirespopped". Reads and writes both use this id, so they
// meet on the same board.
std::string NakamaLeaderboardService::GetLeaderboardId(LeaderboardType type, LeaderboardPeriod period) {
    return Text::ToLower(NameOf(period)) + "_" + Text::ToLower(NameOf(type));
}

void NakamaLeaderboardService::OnCreate() {
    // A second service destroys its own object and leaves the first one registered.
    if (Instance && Instance.Get() != this) return GetObject().Destroy();
    Instance = this;
}

Task<bool> NakamaLeaderboardService::SubmitScore(LeaderboardType type, LeaderboardPeriod period, int64_t score,
                                                 int32_t level, std::string avatarUrl) {
    // Session, client, board id and metadata are taken once here and serve all the attempts.
    const backend::SessionPtr session = NakamaSessionHolder::Session();
    if (!session) co_return false;
    const auto client = NakamaSessionHolder::NakamaClient();
    const std::string boardId = GetLeaderboardId(type, period);
    const std::string metadata = LeaderboardMetadata{level, std::move(avatarUrl)}.ToJson();
    for (int attempt = 1; attempt <= SubmitMaxRetries; ++attempt) {
        // The message is kept outside the catch block because a coroutine may not co_await inside
        // a handler, and the wait before the next attempt has to come after it.
        std::string failure;
        try {
            // Thrown inside the try, a missing client counts as a failed attempt and takes the
            // same path of waits and logs as a failed write.
            if (!client) throw backend::BackendError::Unauthenticated("There is no backend client.");
            co_await client->WriteLeaderboardRecord(session, boardId, score, 0, metadata);
            Log::Info("[NakamaLeaderboardService] Score submitted to {}: {} (attempt {})", boardId, score, attempt);
            co_return true;
        } catch (const std::exception& error) {
            failure = error.what();
        }
        // The last attempt ends here, before the delay, so the caller does not wait for a retry
        // that will not come.
        if (attempt == SubmitMaxRetries) {
            Log::Error("[NakamaLeaderboardService] SubmitScore failed after {} attempts: {}", SubmitMaxRetries,
                       failure);
            break;
        }
        // The wait grows with the attempt: 2 seconds after the first failure and 4 after the
        // second, so three failures add 6 seconds.
        const double delay = attempt * SubmitRetryBaseDelaySeconds;
        Log::Warning("[NakamaLeaderboardService] SubmitScore attempt {} failed: {}. Retrying in {}s...", attempt,
                     failure, delay);
        co_await Delay(delay);
    }
    co_return false;
}

LeaderboardEntry NakamaLeaderboardService::ToEntry(const backend::LeaderboardRecord& record) {
    LeaderboardMetadata metadata;
    if (!record.metadata.empty()) {
        try {
            metadata = LeaderboardMetadata::FromJson(record.metadata);
        } catch (const std::exception&) {
            // One writer's bad metadata must not empty the board for everybody: the record shows without it.
        }
    }
    // A creation time that is empty or cannot be parsed gives a timestamp of 0. Setting it
    // explicitly matters, since the default of LeaderboardEntry is the current time.
    const auto created = record.createTime.empty() ? std::nullopt : DateTime::Parse(record.createTime);
    return {.playerID = record.ownerId,
            .playerName = record.username,
            .level = metadata.level,
            .score = ParseOrZero<int64_t>(record.score),
            .rank = ParseOrZero<int32_t>(record.rank),
            .avatarUrl = metadata.avatarUrl,
            .timestamp = created ? created->UnixSeconds() : 0};
}

Task<std::vector<LeaderboardEntry>> NakamaLeaderboardService::FetchLeaderboard(LeaderboardType type,
                                                                               LeaderboardPeriod period,
                                                                               int32_t limit) {
    std::vector<LeaderboardEntry> entries;
    const backend::SessionPtr session = NakamaSessionHolder::Session();
    if (!session) co_return entries;
    const std::string boardId = GetLeaderboardId(type, period);
    Log::Info("[NakamaLeaderboardService] Fetching leaderboard ID: '{}'", boardId);
    try {
        const auto client = NakamaSessionHolder::NakamaClient();
        if (!client) throw backend::BackendError::Unauthenticated("There is no backend client.");
        const backend::LeaderboardPage page = co_await client->ListLeaderboardRecords(session, boardId, limit);
        Log::Info("[NakamaLeaderboardService] result.Records={} | result.OwnerRecords={}", page.records.size(),
                  page.ownerRecords.size());
        for (const backend::LeaderboardRecord& record : page.records) entries.push_back(ToEntry(record));
    } catch (const std::exception& error) {
        Log::Error("[NakamaLeaderboardService] FetchLeaderboard failed: {}", error.what());
        // Thrown on after the log so that the caller can tell a failed listing from a board with
        // no records, which returns an empty list.
        throw;
    }
    Log::Info("[NakamaLeaderboardService] Returning {} entries for '{}'", entries.size(), boardId);
    co_return entries;
}

// Takes the reset time from the expiry of a record on the board, so a board without records has no
// known reset. Errors are logged and also end in kNoResetTime, so a caller sees no difference
// between the two.
Task<DateTime> NakamaLeaderboardService::GetNextResetTime(LeaderboardType type, LeaderboardPeriod period) {
    const backend::SessionPtr session = NakamaSessionHolder::Session();
    if (!session) {
        Log::Warning("[NakamaLeaderboardService] No session. Cannot fetch reset time.");
        co_return LeaderboardViewData::kNoResetTime;
    }
    const std::string boardId = GetLeaderboardId(type, period);
    try {
        const auto client = NakamaSessionHolder::NakamaClient();
        if (!client) throw backend::BackendError::Unauthenticated("There is no backend client.");
        // One record is enough, because only an expiry time is wanted and not the ranking.
        const backend::LeaderboardPage page = co_await client->ListLeaderboardRecords(session, boardId, 1);
        for (const backend::LeaderboardRecord& record : page.records) {
            // A record with an empty or unreadable expiry is passed over, and the first one that
            // parses is the answer.
            if (record.expiryTime.empty()) continue;
            if (const auto expiry = DateTime::Parse(record.expiryTime)) co_return *expiry;
        }
        Log::Warning("[NakamaLeaderboardService] No ExpiryTime found for {}", boardId);
    } catch (const std::exception& error) {
        Log::Error("[NakamaLeaderboardService] GetNextResetTime failed: {}", error.what());
    }
    co_return LeaderboardViewData::kNoResetTime;
}

}  // namespace SkarvelMirvo::Leaderboard
