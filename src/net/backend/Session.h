#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace backend {

struct Session;

/// A session never changes: a refresh makes a new one.
using SessionPtr = std::shared_ptr<const Session>;

/// A signed-in user's pair of tokens, and what they say. Never log or show the tokens.
struct Session {
    std::string userId;
    std::string username;
    std::string authToken;
    std::string refreshToken;
    std::int64_t authExpiresAt = 0;     ///< Unix seconds
    std::int64_t refreshExpiresAt = 0;  ///< Unix seconds
    bool created = false;               ///< the sign-in that gave this session created the account

    /// Reads the tokens locally, without asking the server. Null when either is malformed.
    static SessionPtr FromTokens(std::string authToken, std::string refreshToken, bool created = false);

    /// Whether the auth token has run out, by the device's clock.
    bool IsExpired() const;
};

}  // namespace backend
