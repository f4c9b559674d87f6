#include "net/wire/backend/Token.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Crypto.h"
#include "engine/core/Guid.h"
#include "net/wire/backend/JsonBody.h"

namespace backend {

constexpr std::size_t kMaxTokenBytes = 8 << 10;

std::optional<TokenClaims> ReadClaims(std::string_view token) {
    // A token goes into a header as it is, so it must not hold a line break or the like.
    const bool printable = std::ranges::all_of(token, [](char byte) { return byte > ' ' && byte <= '~'; });
    if (!printable || token.size() > kMaxTokenBytes || std::ranges::count(token, '.') != 2) return std::nullopt;
    const std::size_t start = token.find('.') + 1;
    const auto payload = Crypto::FromBase64Url(token.substr(start, token.rfind('.') - start));
    if (!payload) return std::nullopt;
    try {
        const nlohmann::json claims = body::Parse(*payload);
        return TokenClaims{body::Text(claims, "uid"), body::Text(claims, "usn"), body::Integer(claims, "exp"),
                           body::Text(claims, "sid"), body::Integer(claims, "gen")};
    } catch (const MalformedMessage&) {
        return std::nullopt;
    }
}

std::string UnsignedToken(const TokenClaims& claims) {
    // The token id keeps two tokens of one second apart.
    nlohmann::json payload = {
        {"jti", Guid::New().ToString()}, {"uid", claims.userId}, {"usn", claims.username}, {"exp", claims.expiresAt}};
    if (!claims.sessionId.empty()) payload["sid"] = claims.sessionId;
    if (claims.generation != 0) payload["gen"] = claims.generation;
    return Crypto::ToBase64Url(R"({"alg":"HS256","typ":"JWT"})") + '.' + Crypto::ToBase64Url(body::Write(payload));
}

}  // namespace backend
