#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// The game backend: accounts, stored objects and server functions over HTTP. docs/server.md has the protocol.
namespace backend {

constexpr std::uint16_t kDefaultPort = 7350;
constexpr std::size_t kMaxValueBytes = 2 << 20;

/// What client and server use when their server key is not set.
constexpr std::string_view kDefaultServerKey = "SKV_ALPHA_HIDDEN_BACKEND_PIN_78";

struct HttpRequest {
    std::string method;
    std::string target;  ///< path and query, percent-encoded
    std::string authorization;
    std::string body;
    std::string address;  ///< the client's, as the server sees it; empty where there is none
};

struct HttpResponse {
    int status = 200;
    std::string body;
};

/// The Authorization header of the calls that need no session.
std::string BasicAuthorization(std::string_view serverKey);

}  // namespace backend
