#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace backend {

class Database;

/// A relation as one side sees it. Each side of a pair keeps its own row.
enum class FriendState { Friends = 0, InvitationSent = 1, InvitationReceived = 2, Blocked = 3 };

struct FriendRow {
    std::string otherId;
    std::string otherName;
    FriendState state = FriendState::Friends;
    std::int64_t updateTicks = 0;
    std::int64_t change = 0;  ///< grows with every change, so that a list can go on after it
};

/// The table of relations between players. Both columns reference `users(id)`, so that a deleted account leaves no
/// relation behind on either side.
class FriendStore {
public:
    explicit FriendStore(Database& database);

    std::optional<FriendState> StateOf(const std::string& userId, const std::string& otherId);
    /// The relations that count against the player's own: all but the invitations received.
    int CountOf(const std::string& userId);

    /// Keeps the newest `kept` invitations that `userId` has received, and takes back the others from their senders.
    void KeepNewestReceived(const std::string& userId, int kept);

    /// New invitations sent from `address` since `sinceTicks`, and one more at `nowTicks`. Forgets those before
    /// `sinceTicks`.
    int InvitationsFrom(const std::string& address, std::int64_t sinceTicks);
    void NoteInvitationFrom(const std::string& address, std::int64_t nowTicks);

    /// Sets the relation of `userId` to `otherId`, as its newest change.
    void Set(const std::string& userId, const std::string& otherId, FriendState state, std::int64_t nowTicks);
    void Remove(const std::string& userId, const std::string& otherId);

    /// The relations of `userId` changed after `afterChange`, oldest change first; all states when `state` is empty.
    std::vector<FriendRow> List(const std::string& userId, std::optional<FriendState> state, std::int64_t afterChange,
                                int limit);

private:
    Database& database;
};

}  // namespace backend
