#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "net/wire/backend/Protocol.h"

namespace backend {

/// Where a backend listens.
struct Endpoint {
    std::string host;
    std::uint16_t port = kDefaultPort;
    bool secure = false;  ///< HTTPS

    /// Reads "host", "host:port" or "[IPv6]:port", optionally after "http://" or "https://". The port defaults to 7350,
    /// or 443 for HTTPS. Throws `std::invalid_argument` for anything else.
    static Endpoint Parse(std::string_view address);

    /// Host and port, as the Host header has them.
    std::string Authority() const;

    bool operator==(const Endpoint&) const = default;
};

}  // namespace backend
