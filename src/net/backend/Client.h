#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "net/backend/ChannelMessage.h"
#include "net/backend/FriendEntry.h"
#include "net/backend/HttpClient.h"
#include "net/backend/LeaderboardRecord.h"
#include "net/backend/Session.h"
#include "net/backend/Socket.h"
#include "net/wire/backend/BackendError.h"
#include "net/wire/backend/StoredObject.h"

namespace backend {

struct Account {
    std::string userId;
    std::string username;
    std::string email;                 ///< empty for a guest
    std::vector<std::string> devices;  ///< one opaque id for each linked device
};

struct ObjectPage {
    std::vector<StoredObject> objects;
    std::string cursor;  ///< leads to the next page; empty on the last
};

/// What a sign-in does when no account has its credentials.
enum class IfUnknown { Refuse, Create };

/// The game's side of the backend protocol. Make it with `std::make_shared`: a call under way keeps it alive.
///
/// Every task resumes on the main thread and fails only with a BackendError. A call with a null session fails as
/// unauthenticated, so a caller need not check again for a session that ended while it waited.
class Client : public std::enable_shared_from_this<Client> {
public:
    struct Options {
        Endpoint endpoint;
        std::string serverKey{kDefaultServerKey};
        std::chrono::milliseconds timeout = std::chrono::seconds(10);
    };

    explicit Client(const Options& options);

    /// Raised when a call found its session about to expire, and refreshed it first.
    Event<SessionPtr> sessionUpdated;

    /// `username` names a new account; the server makes one up when it is empty.
    Task<SessionPtr> SignInWithDevice(std::string deviceId, IfUnknown ifUnknown, std::string username = {});
    /// `deviceId`, the device's own credential, lets a device that has signed in to the account before do so again
    /// while the account waits after wrong passwords from elsewhere.
    Task<SessionPtr> SignInWithEmail(std::string email, std::string password, IfUnknown ifUnknown,
                                     std::string username = {}, std::string deviceId = {});
    Task<SessionPtr> Refresh(SessionPtr session);

    Task<Account> ReadAccount(SessionPtr session);
    Task<> Rename(SessionPtr session, std::string username);
    Task<> DeleteAccount(SessionPtr session);
    /// For an account that has an address already, `currentPassword` must be its password.
    Task<> LinkEmail(SessionPtr session, std::string email, std::string password, std::string currentPassword = {});
    /// Ends the session's two tokens on the server.
    Task<> Logout(SessionPtr session);
    Task<> LinkDevice(SessionPtr session, std::string deviceId);

    /// Leaves out the objects that are absent, or private to someone else.
    Task<std::vector<StoredObject>> ReadObjects(SessionPtr session, std::vector<ObjectId> ids);
    Task<std::optional<StoredObject>> ReadObject(SessionPtr session, ObjectId id);
    /// Writes all or nothing, and gives the new versions.
    Task<std::vector<std::string>> WriteObjects(SessionPtr session, std::vector<StoredObject> objects);
    /// Gives the new version; empty when the server named none.
    Task<std::string> WriteObject(SessionPtr session, StoredObject object);
    /// Lists what the session may read of one user's objects, or of everybody's when `userId` is empty.
    Task<ObjectPage> ListObjects(SessionPtr session, std::string collection, std::string userId, int limit,
                                 std::string cursor = {});

    /// Messages of a chat channel that one of the session's sockets has joined: newest first, or oldest first when
    /// `forward`.
    Task<ChannelMessagePage> ListChannelMessages(SessionPtr session, std::string channelId, int limit, bool forward,
                                                 std::string cursor = {});

    /// A realtime socket to the same server, not yet connected.
    std::unique_ptr<Socket> NewSocket() const { return std::make_unique<Socket>(endpoint); }

    /// Runs a server function, and gives the payload of its reply.
    Task<std::string> CallFunction(SessionPtr session, std::string id, std::string payload);

    /// Invites each player, accepts the invitation of each that invited the caller, or changes nothing.
    Task<> AddFriends(SessionPtr session, std::vector<std::string> userIds);
    /// Ends the caller's relations with each player, whatever their state.
    Task<> DeleteFriends(SessionPtr session, std::vector<std::string> userIds);
    Task<> BlockFriends(SessionPtr session, std::vector<std::string> userIds);
    /// The caller's relations, oldest change first; of every state when `state` is negative.
    Task<FriendPage> ListFriends(SessionPtr session, int state, int limit, std::string cursor = {});

    /// Writes the caller's record, which the board combines with the one it holds, and gives the stored record.
    Task<LeaderboardRecord> WriteLeaderboardRecord(SessionPtr session, std::string leaderboardId, std::int64_t score,
                                                   std::int64_t subscore = 0, std::string metadata = {});
    /// The best records of the board's current period, and those of `ownerIds` wherever they stand.
    Task<LeaderboardPage> ListLeaderboardRecords(SessionPtr session, std::string leaderboardId, int limit,
                                                 std::string cursor = {}, std::vector<std::string> ownerIds = {});

    /// Any call that needs a session. Gives the body of the answer, which ReadAnswer (Answer.h) reads.
    Task<std::string> Call(SessionPtr session, std::string method, std::string target, std::string content = {});

private:
    Task<SessionPtr> OpenSession(std::string target, std::string content);
    Task<SessionPtr> RefreshedIfDue(SessionPtr session);
    Task<std::string> Send(HttpRequest request);

    Endpoint endpoint;
    HttpClient http;
    std::string keyAuthorization;
};

}  // namespace backend
