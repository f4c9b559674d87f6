#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/DateTime.h"

namespace backend {

/// A request that has passed its route's access check.
struct Call {
    std::string userId;    ///< the caller; empty on a route that takes the server key
    std::string argument;  ///< what stands in place of the "*" of the route's path
    std::map<std::string, std::string> query;
    const nlohmann::json& body;
    DateTime now;
    std::string sessionId;  ///< of the caller's token; empty for a token of an older server
    std::string address;    ///< of the caller's connection

    /// A parameter of the query; empty when absent.
    std::string Parameter(const std::string& name) const;

    /// The parameter "limit", which is `most` at most and when absent.
    int Limit(int most) const;
};

/// One call of the protocol. Its handler gives the answer's body, or throws a BackendError to refuse.
struct Route {
    enum class Access { ServerKey, Session };

    std::string_view method;
    std::string_view path;  ///< may end in "*"
    std::function<nlohmann::json(const Call&)> handle;
    Access access = Access::Session;
    /// A handler runs inside one transaction, unless it hashes a password: then it runs on a thread set aside for that,
    /// and opens its own transactions before and after the slow work.
    bool hashesPassword = false;
};

/// The whole of `digits` as a decimal 64-bit integer; nothing for any other text.
std::optional<std::int64_t> ReadInteger(std::string_view digits);

/// Refuses a name that is empty, longer than `mostBytes`, not UTF-8 or holds control characters.
void RequireName(std::string_view what, std::string_view name, std::size_t mostBytes = 128);

}  // namespace backend
