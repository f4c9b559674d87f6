#pragma once

#include <string>
#include <vector>

namespace backend {

/// A record of a leaderboard, with the numbers as the backend sends them: decimal texts, times in ISO 8601.
struct LeaderboardRecord {
    std::string leaderboardId;
    std::string ownerId;
    std::string username;  ///< the owner's account name
    std::string score;
    std::string subscore;
    std::string rank;
    std::string metadata;  ///< empty, or the text of a JSON object
    std::string createTime;
    std::string updateTime;
    std::string expiryTime;  ///< the board's next reset
};

struct LeaderboardPage {
    std::vector<LeaderboardRecord> records;
    std::vector<LeaderboardRecord> ownerRecords;
    std::string nextCursor;  ///< empty on the last page
};

}  // namespace backend
