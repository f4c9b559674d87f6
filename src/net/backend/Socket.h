#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "net/backend/ChannelMessage.h"
#include "net/backend/Endpoint.h"
#include "net/backend/Session.h"

namespace backend {

/// A chat channel that a socket has joined.
struct JoinedChannel {
    std::string id;
    std::string roomName;
    std::string userId;  ///< the socket's own user, as the server knows it
    std::string username;
};

struct ChannelMessageAck {
    std::string channelId;
    std::string messageId;
    std::string createTime;
};

/// The backend's realtime socket, beside `Client`: a WebSocket on a thread of its own, over TLS with the same
/// certificate checks for an HTTPS address.
///
/// Tasks resume on the main thread and fail only with a BackendError; a refused frame fails with its gRPC code.
/// Channel messages arrive on the socket's thread.
class Socket {
public:
    explicit Socket(Endpoint endpoint);
    /// Calls under way fail as cancelled.
    ~Socket();

    /// Called on the socket's thread for every channel message; may be changed, or cleared, from any thread.
    void OnChannelMessage(std::function<void(const ChannelMessage&)> handler);

    Task<> Connect(SessionPtr session, std::chrono::milliseconds timeout, std::string language);
    /// Until it closes, or the connection drops.
    bool IsConnected() const;

    /// A named room's channel.
    Task<JoinedChannel> JoinChat(std::string target, bool persistent, bool hidden);
    Task<> LeaveChat(std::string channelId);
    /// `content` is the text of a JSON object. Done once the server has stored it.
    Task<ChannelMessageAck> WriteChatMessage(std::string channelId, std::string content);
    Task<> Close();

private:
    struct Network;
    std::unique_ptr<Network> network;
};

}  // namespace backend
