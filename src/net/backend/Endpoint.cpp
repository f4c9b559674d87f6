/*
 * Turns address text into an Endpoint by taking it apart from the front, and writes host and port
 * back out.
 */
#include "net/backend/Endpoint.h"

#include <charconv>
#include <stdexcept>

#include <fmt/format.h>

namespace backend {
namespace {

constexpr std::uint16_t kHttpsPort = 443;
constexpr std::string_view kNameCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._";
constexpr std::string_view kIpv6Characters = "abcdefABCDEF0123456789:.";

bool Take(std::string_view& text, std::string_view prefix) {
    const bool found = text.starts_with(prefix);
    if (found) text.remove_prefix(prefix.size());
    return found;
}

}  // namespace

Endpoint Endpoint::Parse(std::string_view address) {
    Endpoint endpoint;
    std::string_view rest = address;
    // `Take` shortens `rest` only on a match, so text without a scheme goes on whole, with the
    // default port and no TLS.
    if (!Take(rest, "http://") && Take(rest, "https://")) endpoint = {.port = kHttpsPort, .secure = true};

    const bool bracketed = Take(rest, "[");
    // In brackets a colon belongs to the host: "[::1]:80" gives "::1" and leaves "]:80". Without
    // them "a:80" gives "a" and leaves ":80".
    endpoint.host = rest.substr(0, rest.find_first_not_of(bracketed ? kIpv6Characters : kNameCharacters));
    rest.remove_prefix(endpoint.host.size());
    bool valid = !endpoint.host.empty() && (!bracketed || Take(rest, "]"));
    if (Take(rest, ":")) {
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), endpoint.port);
        // "70000" overflows the 16-bit port and sets `error`; "80x" parses as 80, and the "x" left
        // over fails the last test.
        valid = valid && error == std::errc() && endpoint.port != 0;
        rest.remove_prefix(end - rest.data());
    }
    if (valid && (rest.empty() || rest == "/")) return endpoint;
    throw std::invalid_argument(fmt::format(
        "\"{}\" is not a backend address. Write it like \"example.org:7350\" or \"https://example.org\".", address));
}

std::string Endpoint::Authority() const {
    return host.find(':') == std::string::npos ? fmt::format("{}:{}", host, port) : fmt::format("[{}]:{}", host, port);
}

}  // namespace backend
