#pragma once

#include <chrono>
#include <memory>

#include "engine/core/Task.h"
#include "net/backend/Endpoint.h"

namespace backend {

/// Sends requests to one server from a thread of its own, each over a new connection, so that none is ever sent twice.
/// Over HTTPS the certificate must be trusted by the system and name the host.
class HttpClient {
public:
    /// `timeout` covers a whole request, from resolving the name to the answer's last byte.
    HttpClient(Endpoint endpoint, std::chrono::milliseconds timeout);

    /// Requests still under way fail as cancelled.
    ~HttpClient();

    /// Gives the response whatever its status; fails with a BackendError when there is none.
    Task<HttpResponse> Send(HttpRequest request);

private:
    struct Network;
    std::unique_ptr<Network> network;
};

}  // namespace backend
