#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "server/backend/api/Route.h"
#include "server/backend/chat/ChatLimits.h"
#include "server/backend/chat/ChatPeer.h"
#include "server/backend/chat/ChatStore.h"
#include "server/backend/store/AccountStore.h"
#include "server/backend/store/SessionStore.h"

namespace backend {

/// The backend's chat: the listed channels, who has joined them on which socket, and their stored messages.
///
/// The sockets' frames are read here on their threads, one at a time. A message is stored on a thread of the
/// channels' own, a batch in one transaction, and only then acknowledged and handed to each socket's queue, in the
/// order stored, from that same thread.
class ChatChannels {
public:
    /// `clock` tells when tokens expire; the socket of a token closes when it has.
    ChatChannels(Database& database, const ChatOptions& options, std::function<DateTime()> clock);
    ~ChatChannels();

    /// The socket's admission check (`GET /v2/socket`) and the history (`GET /v2/channel/*`).
    void AddRoutes(std::vector<Route>& routes);

    const ChatOptions& Options() const { return options; }

    /// What a frame comes to.
    struct Outcome {
        std::string answer;  ///< a frame to send back; empty when the answer comes later, or there is none
        int closeCode = 0;   ///< set when the socket must close
    };

    // Any thread:
    /// False when the user or the server already holds all the sockets allowed.
    bool Admit(const std::string& userId);
    void Open(const std::shared_ptr<ChatPeer>& peer);
    /// Leaves the peer's channels and gives its place back. Called once for every opened socket.
    void Release(ChatPeer& peer, bool opened);
    /// Gives back the place of an admitted socket that never opened.
    void Withdraw(const std::string& userId);
    Outcome Handle(ChatPeer& peer, std::string_view frame);

    /// Closes those of the user's sockets whose sessions have ended, or all when the account has gone. Any thread
    /// that holds no transaction of another thread's.
    void CloseEndedSessions(const std::string& userId);

    /// The id of a listed channel, and back; empty for one not listed.
    static std::string ChannelId(std::string_view name);
    std::string ChannelName(std::string_view channelId) const;

private:
    struct Pending {
        ChatMessage message;
        std::weak_ptr<ChatPeer> sender;
        std::string cid;
    };

    nlohmann::json Join(ChatPeer& peer, const nlohmann::json& join);
    nlohmann::json Leave(ChatPeer& peer, const nlohmann::json& leave);
    bool Send(ChatPeer& peer, const nlohmann::json& send, const std::string& cid);
    bool TakeTurn(const std::string& userId);
    nlohmann::json History(const Call& call);
    nlohmann::json AdmitSocket(const Call& call);

    void StoreLoop(const std::stop_token& stop);
    void CloseExpired();
    void Fanout(const std::vector<Pending>& stored);

    Database& database;
    AccountStore accounts;
    SessionStore sessions;
    ChatOptions options;
    std::function<DateTime()> clock;
    ChatStore store;

    std::mutex stateMutex;  ///< guards what follows, which the sockets' threads and the store share
    std::map<std::string, std::set<ChatPeer*>> members;  ///< by channel name
    std::map<ChatPeer*, std::set<std::string>> joined;
    /// A peer is never locked here under the mutex: that lock could be its last owner, and its end needs the mutex.
    std::map<std::string, std::vector<std::pair<ChatPeer*, std::weak_ptr<ChatPeer>>>> peersOfUser;
    std::map<std::string, std::size_t> socketsOfUser;
    std::size_t sockets = 0;
    std::map<std::string, std::deque<std::chrono::steady_clock::time_point>> sends;

    std::map<std::string, std::map<std::string, int>> joinedByUser;  ///< how many of the user's sockets hold a channel

    std::mutex pendingMutex;
    std::condition_variable_any pendingAdded;
    std::vector<Pending> pending;
    std::jthread storeThread;  ///< last, so that it ends first
};

}  // namespace backend
