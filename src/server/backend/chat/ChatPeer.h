#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace backend {

/// Who opened a chat socket, from the token that the upgrade carried and the account.
struct ChatCaller {
    std::string userId;
    std::string username;
    std::string sessionId;       ///< empty for a token of an older server
    std::int64_t expiresAt = 0;  ///< the token's, in Unix seconds; the socket closes then
};

/// One open chat socket, as the channels see it. Both calls may come from any thread, and only queue the work on the
/// socket's own.
class ChatPeer : public std::enable_shared_from_this<ChatPeer> {
public:
    explicit ChatPeer(ChatCaller caller)
        : userId(std::move(caller.userId)),
          username(std::move(caller.username)),
          sessionId(std::move(caller.sessionId)),
          expiresAt(caller.expiresAt) {}
    virtual ~ChatPeer() = default;

    /// Queues a text frame.
    virtual void Deliver(std::shared_ptr<const std::string> frame) = 0;
    /// Ends the socket; the peer is released once it has gone.
    virtual void Disconnect() = 0;

    const std::string userId;    ///< from the token
    const std::string username;  ///< from the account, when the socket opened
    const std::string sessionId;
    const std::int64_t expiresAt;
};

}  // namespace backend
