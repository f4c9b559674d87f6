/*
 * Both calls settle the board's current period first, which also clears out the records of ended
 * ones, and then work within that period alone. A write is parsed in full, checked against the
 * rules, stored, and answered with the row the store returns and its rank. A listing goes page by
 * page: the cursor brings back the last record and its rank, from which the next page goes on
 * counting. Records asked for by owner are looked up apart from the page.
 */
#include "server/backend/api/LeaderboardApi.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Crypto.h"
#include "engine/core/Text.h"
#include "net/wire/backend/BackendError.h"
#include "net/wire/backend/JsonBody.h"
#include "server/backend/BackendOptions.h"
#include "server/backend/GameData.h"

using nlohmann::json;

namespace backend {
namespace {

constexpr int kMostListed = 100;
constexpr std::size_t kMostOwners = 100;
constexpr std::size_t kMostMetadataBytes = 2048;

// Scores arrive as decimal text, and an empty one counts as 0. Anything that is no 64-bit integer
// is refused, not rounded or cut.
std::int64_t ReadScore(const json& content, const char* name) {
    const std::string text = body::Text(content, name);
    if (text.empty()) return 0;
    const auto score = ReadInteger(text);
    if (!score) throw BackendError::Invalid(fmt::format("The {} must be a 64-bit integer, in decimal.", name));
    return *score;
}

std::string ReadMetadata(const json& content) {
    std::string metadata = body::Text(content, "metadata");
    // Checked before parsing, so that no oversized text is parsed.
    if (metadata.size() > kMostMetadataBytes) throw BackendError::Invalid("The metadata holds 2 kB at most.");
    if (metadata.empty()) return metadata;
    // With exceptions off, broken JSON gives a discarded value, which is no object either, so one
    // check refuses both it and texts such as "[1]". The text is kept as it was sent.
    const json parsed = json::parse(metadata, nullptr, false);
    if (!parsed.is_object()) throw BackendError::Invalid("The metadata must be the text of a JSON object.");
    return metadata;
}

/// The cursor carries the last record listed, with its rank, so that the next page counts nothing.
std::string CursorAfter(const RecordPosition& last) {
    return Crypto::ToBase64Url(
        fmt::format("{} {} {} {} {}", last.rank, last.score, last.subscore, last.reachedTicks, last.ownerId));
}

// Takes apart what CursorAfter writes, so the order of the five fields must match there. They are
// split at spaces, so an owner id with a space in it would make six parts and be refused.
std::optional<RecordPosition> ReadCursor(const Call& call) {
    const std::string cursor = call.Parameter("cursor");
    if (cursor.empty()) return std::nullopt;
    const std::vector<std::string> parts = Text::Split(Crypto::FromBase64Url(cursor).value_or(""), ' ');
    const auto invalid = [] { return BackendError::Invalid("The cursor is not valid."); };
    if (parts.size() != 5 || parts[4].empty()) throw invalid();
    std::array<std::int64_t, 4> numbers{};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const auto number = ReadInteger(parts[i]);
        if (!number) throw invalid();
        numbers[i] = *number;
    }
    // Ranks start at 1, and List numbers the next page from this one.
    if (numbers[0] < 1) throw invalid();
    return RecordPosition{numbers[0], numbers[1], numbers[2], numbers[3], parts[4]};
}

RecordPosition PositionOf(const RecordRow& record, std::int64_t rank) {
    return {rank, record.score, record.subscore, record.reachedTicks, record.ownerId};
}

}  // namespace

LeaderboardApi::LeaderboardApi(Database& database, const BackendOptions& options)
    : boards(database), rules(database, GameData(options.gameData), options.boards) {
    // The table data above is a temporary, which is enough because the rules keep only numbers
    // taken from it. Boards of lifetime totals have no ceiling and keep all their records here.
    for (const std::string& boardId : boards.Ids()) {
        if (const auto ceiling = rules.CeilingOf(boardId)) boards.RemoveAbove(boardId, *ceiling);
    }
}

void LeaderboardApi::AddRoutes(std::vector<Route>& routes) {
    routes.push_back({"POST", "/v2/leaderboard/*", std::bind_front(&LeaderboardApi::Write, this)});
    routes.push_back({"GET", "/v2/leaderboard/*", std::bind_front(&LeaderboardApi::List, this)});
}

BoardPeriod LeaderboardApi::CurrentPeriod(const Call& call) {
    const auto reset = boards.ResetOf(call.argument);
    if (!reset) throw BackendError::NotFound("No such leaderboard.");
    const BoardPeriod period = BoardPeriod::Around(*reset, call.now);
    // Runs on each call to the board, so no timer is needed, but a listing may change the database
    // too.
    boards.RemoveEnded(call.argument, period);
    return period;
}

json LeaderboardApi::ToJson(const Call& call, const BoardPeriod& period, const RecordRow& record, std::int64_t rank) {
    // The 64-bit numbers go out as text, because JSON readers that keep numbers as doubles lose
    // digits above 2^53.
    return {{"leaderboard_id", call.argument},
            {"owner_id", record.ownerId},
            {"username", record.username},
            {"score", std::to_string(record.score)},
            {"subscore", std::to_string(record.subscore)},
            {"rank", std::to_string(rank)},
            {"metadata", record.metadata},
            {"create_time", DateTime{record.createTicks}.ToIso()},
            {"update_time", DateTime{record.updateTicks}.ToIso()},
            {"expiry_time", period.end.ToIso()}};
}

json LeaderboardApi::Write(const Call& call) {
    const BoardPeriod period = CurrentPeriod(call);
    const std::int64_t combine = body::Integer(call.body, "operator");
    if (combine != 0) throw BackendError::Invalid("The operator must be 0: each board keeps its own.");
    // The owner is the signed-in caller, never a field of the body. The three times start out
    // equal.
    RecordRow record{.ownerId = call.userId,
                     .score = ReadScore(call.body, "score"),
                     .subscore = ReadScore(call.body, "subscore"),
                     .metadata = ReadMetadata(call.body),
                     .createTicks = call.now.ticks,
                     .updateTicks = call.now.ticks,
                     .reachedTicks = call.now.ticks};
    // The last check before the write: a request with a malformed field never gets as far as the
    // growth totals, and a refused score is not stored.
    rules.Check(call.argument, call.userId, record.score, call.now.ticks);
    const RecordRow stored = boards.Write(call.argument, period, record);
    // Answers with the stored row, which need not be the one just sent, so the rank belongs to the
    // score shown.
    return ToJson(call, period, stored, boards.RankOf(call.argument, period, stored));
}

json LeaderboardApi::List(const Call& call) {
    const BoardPeriod period = CurrentPeriod(call);
    std::vector<std::string> owners = Text::Split(call.Parameter("owner_ids"), ',');
    // An empty parameter or a doubled comma leaves empty parts. Repeated ids stay, and each gets
    // its own entry in the answer.
    std::erase(owners, "");
    if (owners.size() > kMostOwners) throw BackendError::Invalid("A listing takes 100 owner ids at most.");
    const int limit = call.Limit(kMostListed);
    const std::optional<RecordPosition> after = ReadCursor(call);

    // One more than asked for, to learn whether a next page exists without counting the board.
    std::vector<RecordRow> page = boards.List(call.argument, period, after, limit + 1);
    const bool more = page.size() > static_cast<std::size_t>(limit);
    if (more) page.pop_back();
    json answer = {{"records", json::array()}, {"owner_records", json::array()}};
    // After a cursor with rank 100 the first record here gets 101. Ranks in a page are counted on,
    // not looked up one by one.
    std::int64_t rank = after ? after->rank : 0;
    for (const RecordRow& record : page) answer["records"].push_back(ToJson(call, period, record, ++rank));
    // By now the extra record is gone and the rank is that of the last one listed, so the two
    // belong together.
    if (more) answer["next_cursor"] = CursorAfter(PositionOf(page.back(), rank));
    for (const std::string& owner : owners) {
        // An owner without a record in this period is simply left out.
        if (const auto record = boards.Find(call.argument, period, owner)) {
            answer["owner_records"].push_back(
                ToJson(call, period, *record, boards.RankOf(call.argument, period, *record)));
        }
    }
    return answer;
}

}  // namespace backend
