/*
 * Wraps the backend's friend and storage calls in coroutines that turn their outcomes into
 * callbacks. The public methods that take callbacks mostly hand their arguments to a coroutine in
 * the anonymous namespace and return without waiting for it. Changes of a relation go through
 * Change, while lists and searches end in GetUser, which fetches and parses one public profile.
 * Nothing is cached here: client and session come from NakamaSessionHolder each time they are
 * needed.
 */
#include "game/social/friends/FriendsSystem.h"

#include "game/accounts/NakamaSessionHolder.h"
#include "game/accounts/cloud/PublicProfile.h"
#include "game/playerdata/json/RecordJson.h"
#include "net/backend/Client.h"

namespace {

constexpr int kStatusPageSize = 100;

using Operation = Task<> (backend::Client::*)(backend::SessionPtr, std::vector<std::string>);

/// One change of a relation, which reports its outcome and logs it either way.
Task<> Change(Operation operation, std::string userId, std::string success, std::string failure,
              FriendsSystem::Done onComplete) {
    // Stays false unless the backend call has returned without throwing, so every failure reports
    // the same way.
    bool done = false;
    try {
        const auto client = FriendsSystem::client();
        // Thrown inside the try so that a missing client takes the same path as a refused request:
        // one log line, then the callback with false.
        if (!client) throw backend::BackendError::Unauthenticated("There is no backend client.");
        co_await ((*client).*operation)(FriendsSystem::session(), {userId});
        Log::Info("{}", success);
        done = true;
    } catch (const std::exception& error) {
        Log::Error("{}{}", failure, error.what());
    }
    // Kept outside the try: an exception from the callback itself would otherwise be logged as a
    // failure of the backend call.
    if (onComplete) onComplete(done);
}

// Looks up the relation first and sends only when it is None. With an invitation from the target
// already waiting, the status is RequestReceived, so nothing is sent and the callback gets false.
Task<> SendSafe(std::string targetUserId, FriendsSystem::Done onComplete) {
    const FriendshipStatus status = co_await FriendsSystem::GetFriendshipStatus(targetUserId);
    if (status != FriendshipStatus::None) {
        if (onComplete) onComplete(false);
        co_return;
    }
    // The callback is moved only in the branch that passes it on, so whichever branch runs still
    // holds a usable one.
    if (const auto friends = FriendsSystem::Instance()) {
        friends->SendFriendRequest(targetUserId, std::move(onComplete));
    } else if (onComplete) {
        onComplete(false);
    }
}

/// The readable profiles of `entries`, in order.
Task<std::vector<ProfileData>> ProfilesOf(std::vector<backend::FriendEntry> entries) {
    // Profiles are read one after another, which keeps the order. An unreadable one leaves no gap:
    // of three entries with the second unreadable, the result holds the first and the third.
    std::vector<ProfileData> profiles;
    for (const backend::FriendEntry& entry : entries) {
        if (auto profile = co_await FriendsSystem::GetUser(entry.userId)) profiles.push_back(std::move(*profile));
    }
    co_return profiles;
}

Task<> ReadFriends(FriendsSystem::Profiles onSuccess, std::function<void()> onFailure) {
    // The optional tells a failure from an empty list: a player without friends gets onSuccess
    // with an empty vector, while an exception leaves it unset and leads to onFailure.
    std::optional<std::vector<ProfileData>> profiles;
    try {
        const auto client = FriendsSystem::client();
        if (!client) throw backend::BackendError::Unauthenticated("There is no backend client.");
        // Asks for one page of accepted friends and does not follow its cursor, so
        // kFriendsListLimit is also the most profiles this can return.
        const backend::FriendPage page = co_await client->ListFriends(
            FriendsSystem::session(), backend::FriendEntry::Friends, FriendsSystem::kFriendsListLimit);
        profiles = co_await ProfilesOf(page.friends);
    } catch (const std::exception& error) {
        Log::Error("GetAllFriends failed: {}", error.what());
    }
    if (!profiles) {
        if (onFailure) onFailure();
    } else if (onSuccess) {
        onSuccess(*profiles);
    }
}

// The newest invitation first, so that a friend's is never behind a crowd of older ones; one whose profile cannot be
// read must not hide those before it, so this goes on to the newest readable profile.
Task<> ReadFirstInvitation(FriendsSystem::Profiles onResult) {
    std::vector<ProfileData> found;
    try {
        const auto client = FriendsSystem::client();
        if (!client) throw backend::BackendError::Unauthenticated("There is no backend client.");
        const backend::FriendPage page =
            co_await client->ListFriends(FriendsSystem::session(), backend::FriendEntry::InvitationReceived,
                                         FriendsSystem::kInvitationsLookedThrough);
        // Walks the page from its end and stops at the first profile that can be read. For entries
        // A, B, C with C unreadable, it reads C, then B, and never asks for A.
        for (auto entry = page.friends.rbegin(); entry != page.friends.rend() && found.empty(); ++entry) {
            found = co_await ProfilesOf({*entry});
        }
    } catch (const std::exception& error) {
        Log::Error("GetPendingIncomingRequests failed: {}", error.what());
        found.clear();
    }
    if (onResult) onResult(found);
}

Task<> FindProfile(std::string userId, std::function<void(const ProfileData&)> onFound,
                   std::function<void()> onNotFound) {
    const std::optional<ProfileData> profile = co_await FriendsSystem::GetUser(userId);
    // The profile lives in this coroutine, so a receiver that needs it after the call has to copy
    // it.
    if (profile && onFound) onFound(*profile);
    if (!profile && onNotFound) onNotFound();
}

}  // namespace

std::shared_ptr<backend::Client> FriendsSystem::client() {
    return NakamaSessionHolder::NakamaClient();
}

backend::SessionPtr FriendsSystem::session() {
    return NakamaSessionHolder::Session();
}

void FriendsSystem::SendFriendRequest(std::string targetUserId, Done onComplete) {
    if (targetUserId.empty()) {
        if (onComplete) onComplete(false);
        return;
    }
    // The id is copied rather than moved because the log text in the same call reads it too, and
    // the order in which arguments are evaluated is not fixed.
    Change(&backend::Client::AddFriends, targetUserId, "Friend request sent to: " + targetUserId,
           "SendFriendRequest failed: ", std::move(onComplete));
}

void FriendsSystem::SendFriendRequestSafe(std::string targetUserId, Done onComplete) {
    SendSafe(std::move(targetUserId), std::move(onComplete));
}

// Uses the same backend call as sending a request: adding a player whose invitation is waiting
// accepts it.
void FriendsSystem::AcceptFriendRequest(std::string senderUserId, Done onComplete) {
    Change(&backend::Client::AddFriends, std::move(senderUserId), "Friend request accepted",
           "AcceptFriendRequest failed: ", std::move(onComplete));
}

// Declining deletes the relation, exactly as RemoveFriend does; only the log texts differ.
void FriendsSystem::RejectFriendRequest(std::string senderUserId, Done onComplete) {
    Change(&backend::Client::DeleteFriends, std::move(senderUserId), "Friend request rejected",
           "RejectFriendRequest failed: ", std::move(onComplete));
}

void FriendsSystem::RemoveFriend(std::string friendUserId, Done onComplete) {
    Change(&backend::Client::DeleteFriends, std::move(friendUserId), "Friend removed",
           "RemoveFriend failed: ", std::move(onComplete));
}

void FriendsSystem::GetAllFriends(Profiles OnFriendsSuccess, std::function<void()> onFailure) {
    ReadFriends(std::move(OnFriendsSuccess), std::move(onFailure));
}

void FriendsSystem::GetPendingIncomingRequests(Profiles onResult) {
    ReadFirstInvitation(std::move(onResult));
}

void FriendsSystem::SearchUserById(std::string friendUserId, std::function<void(const ProfileData&)> onFound,
                                   std::function<void()> onNotFound) {
    FindProfile(std::move(friendUserId), std::move(onFound), std::move(onNotFound));
}

Task<FriendshipStatus> FriendsSystem::GetFriendshipStatus(std::string userId) {
    try {
        const auto client = FriendsSystem::client();
        if (!client) throw backend::BackendError::Unauthenticated("There is no backend client.");
        // An empty cursor asks for the first page, and an empty one coming back ends the loop.
        // With 250 relations and pages of 100, that makes three reads.
        std::string cursor;
        do {
            // Passes -1 where the other listings pass a state, since the relation looked for may
            // be in any of them.
            const backend::FriendPage page = co_await client->ListFriends(session(), -1, kStatusPageSize, cursor);
            for (const backend::FriendEntry& entry : page.friends) {
                if (entry.userId != userId) continue;
                switch (entry.state) {
                    case backend::FriendEntry::Friends: co_return FriendshipStatus::Friends;
                    case backend::FriendEntry::InvitationSent: co_return FriendshipStatus::RequestSent;
                    case backend::FriendEntry::InvitationReceived: co_return FriendshipStatus::RequestReceived;
                    default: co_return FriendshipStatus::None;
                }
            }
            cursor = page.cursor;
        } while (!cursor.empty());
    } catch (const std::exception& error) {
        Log::Error("GetFriendshipStatus failed: {}", error.what());
    }
    co_return FriendshipStatus::None;
}

// Three things can leave this without a profile: no id, client or session; a failed or empty read;
// and JSON that does not parse. Each gives nullopt, so callers such as ProfilesOf can simply skip
// the player.
Task<std::optional<ProfileData>> FriendsSystem::GetUser(std::string targetUserID) {
    const auto client = FriendsSystem::client();
    // Held in a local so that the session checked below is the very one the read uses.
    const auto held = session();
    if (targetUserID.empty() || !client || !held) co_return std::nullopt;
    std::optional<backend::StoredObject> object;
    try {
        object = co_await client->ReadObject(held, {PublicProfile::kCollection, PublicProfile::kKey, targetUserID});
    } catch (const std::exception& error) {
        Log::Warning("[FriendsSystem] Profile fetch failed: {}", error.what());
        co_return std::nullopt;
    }
    if (!object) co_return std::nullopt;
    try {
        auto profile = RecordJson::Read<ProfileData>(object->value);
        // The stored id is the owner's to write; the screens act on the id that was asked for.
        profile.playerID = targetUserID;
        co_return profile;
    } catch (const std::exception& error) {
        Log::Warning("[FriendsSystem] Profile JSON ignored: {}", error.what());
        co_return std::nullopt;
    }
}
