/*
 * Builds a session from the claims inside its two tokens, and judges expiry by them.
 */
#include "net/backend/Session.h"

#include "engine/core/DateTime.h"
#include "net/wire/backend/Token.h"

namespace backend {

SessionPtr Session::FromTokens(std::string authToken, std::string refreshToken, bool created) {
    const auto auth = ReadClaims(authToken);
    const auto refresh = ReadClaims(refreshToken);
    if (!auth || !refresh) return nullptr;
    return std::make_shared<Session>(Session{auth->userId, auth->username, std::move(authToken),
                                             std::move(refreshToken), auth->expiresAt, refresh->expiresAt, created});
}

bool Session::IsExpired() const {
    // The second of expiry itself counts as expired: with `authExpiresAt` at 100, 99 is in time
    // and 100 is not.
    return DateTime::UtcNow().UnixSeconds() >= authExpiresAt;
}

}  // namespace backend
