#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "game/common/SingeltonBase.h"
#include "net/backend/Session.h"

namespace backend {
class Client;
}  // namespace backend
struct ProfileData;

/// How the player stands with another player.
enum class FriendshipStatus { None = 0, RequestSent = 1, RequestReceived = 2, Friends = 3 };

/// The game's one way to the backend's friends: requests, the lists and other players' public profiles. Every
/// operation ends in exactly one callback, on the main thread, also when nothing could be done.
class FriendsSystem : public SingeltonBase<FriendsSystem>, public IAutoCreateSingleton {
public:
    using Done = std::function<void(bool)>;
    using Profiles = std::function<void(const std::vector<ProfileData>&)>;

    static constexpr int kFriendsListLimit = 20;
    /// How many invitations, newest first, the requests tab looks through for one with a readable profile.
    static constexpr int kInvitationsLookedThrough = 100;

    static std::shared_ptr<backend::Client> client();
    static backend::SessionPtr session();

    void SendFriendRequest(std::string targetUserId, Done onComplete);
    /// Sends it only to a stranger; any other relation completes with false.
    void SendFriendRequestSafe(std::string targetUserId, Done onComplete);
    void AcceptFriendRequest(std::string senderUserId, Done onComplete);
    void RejectFriendRequest(std::string senderUserId, Done onComplete);
    void RemoveFriend(std::string friendUserId, Done onComplete);

    /// The profiles of the first friends, in the list's order; those without a readable profile are left out.
    void GetAllFriends(Profiles OnFriendsSuccess, std::function<void()> onFailure);
    /// The profile of one player who invited the player, or none; empty also on failure.
    void GetPendingIncomingRequests(Profiles onResult);
    void SearchUserById(std::string friendUserId, std::function<void(const ProfileData&)> onFound,
                        std::function<void()> onNotFound);

    /// Reads the whole list, so every state is found.
    static Task<FriendshipStatus> GetFriendshipStatus(std::string userId);
    /// The public profile of a player, its id always the one asked for. None when it is missing or unreadable.
    static Task<std::optional<ProfileData>> GetUser(std::string targetUserID);
};
