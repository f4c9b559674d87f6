/*
 * Holds a session's identity, tokens and expiry times as values, with checks against a clock time
 * that the caller passes in.
 */
#pragma once

#include <cstdint>
#include <string>

#include "net/backend/Session.h"

namespace SessionExpiryMath {

/// A token without an expiry counts as expired.
inline bool IsExpired(int64_t expiresAtUnixSeconds, int64_t nowUnixSeconds) {
    // The expiry second itself counts as expired: with an expiry of 100, 99 is still good and 100
    // is not.
    return expiresAtUnixSeconds <= 0 || nowUnixSeconds >= expiresAtUnixSeconds;
}

}  // namespace SessionExpiryMath

/// A session as plain values.
struct SessionRuntimeState {
    std::string UserId;
    std::string AuthToken;
    std::string RefreshToken;
    int64_t AuthExpiresAtUnixSeconds = 0;
    int64_t RefreshExpiresAtUnixSeconds = 0;
    // May be null; IsComplete does not look at it, but RefreshAsync refuses a state without it.
    backend::SessionPtr NativeSession;

    bool IsComplete() const { return !UserId.empty() && !AuthToken.empty() && !RefreshToken.empty(); }
    bool IsAuthExpired(int64_t now) const { return SessionExpiryMath::IsExpired(AuthExpiresAtUnixSeconds, now); }
    bool IsRefreshExpired(int64_t now) const { return SessionExpiryMath::IsExpired(RefreshExpiresAtUnixSeconds, now); }
};
