#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "server/backend/http/RequestWorker.h"

namespace backend {

struct BackendOptions;
class ChatChannels;

/// Accepts HTTP connections and moves their bytes, on a thread of its own. A connection has one request under way at a
/// time, of bounded size, and is dropped when it stalls or speaks anything but HTTP, unless it has become a chat
/// socket.
class HttpListener {
public:
    /// Called on the listener's thread; it must not block. The reply may be given from any thread.
    using Handler = std::function<void(HttpRequest, Reply)>;

    /// Takes the port, or throws.
    explicit HttpListener(const BackendOptions& options);
    ~HttpListener();

    /// Upgrades of `/v2/socket` go to `chat` once the handler has admitted them; without it they are refused.
    void Start(Handler handler, ChatChannels* chat = nullptr);

    /// Ends the calls to the handler. Replies may still be given until the listener is destroyed, and go nowhere.
    void Stop();

    std::uint16_t Port() const;

private:
    struct Network;
    std::unique_ptr<Network> network;
};

}  // namespace backend
