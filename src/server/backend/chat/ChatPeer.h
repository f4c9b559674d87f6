#pragma once

#include <memory>
#include <string>

namespace backend {

/// One open chat socket, as the channels see it. Both calls may come from any thread, and only queue the work on the
/// socket's own.
class ChatPeer : public std::enable_shared_from_this<ChatPeer> {
public:
    ChatPeer(std::string userId, std::string username) : userId(std::move(userId)), username(std::move(username)) {}
    virtual ~ChatPeer() = default;

    /// Queues a text frame.
    virtual void Deliver(std::shared_ptr<const std::string> frame) = 0;
    /// Ends the socket; the peer is released once it has gone.
    virtual void Disconnect() = 0;

    const std::string userId;    ///< from the token
    const std::string username;  ///< from the account, when the socket opened
};

}  // namespace backend
