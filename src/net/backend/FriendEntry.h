#pragma once

#include <string>
#include <vector>

namespace backend {

/// One of the caller's relations, as the backend numbers its state.
struct FriendEntry {
    enum State { Friends = 0, InvitationSent = 1, InvitationReceived = 2, Blocked = 3 };

    std::string userId;
    std::string username;  ///< the account's name
    int state = Friends;
    std::string updateTime;  ///< ISO 8601, UTC
};

struct FriendPage {
    std::vector<FriendEntry> friends;
    std::string cursor;  ///< leads to the next page; empty on the last
};

}  // namespace backend
