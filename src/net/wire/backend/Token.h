#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

/// What a token (an HS256 JSON web token) says about its bearer.
struct TokenClaims {
    std::string userId;
    std::string username;
    std::int64_t expiresAt = 0;   ///< Unix seconds
    std::string sessionId;        ///< the server's name for the sign-in; empty in tokens of older servers
    std::int64_t generation = 0;  ///< of a refresh token: how often the session was refreshed before
};

/// Reads the claims without checking the signature; none when the token is malformed.
std::optional<TokenClaims> ReadClaims(std::string_view token);

/// The part of a token that is signed: its header and `claims`.
std::string UnsignedToken(const TokenClaims& claims);

}  // namespace backend
