/*
 * Reads and removes two tokens in the preferences. A lone token makes `HasAnyToken` true while
 * `TryReadPair` gives nothing, which lets a caller tell a partial pair from no tokens.
 */
#include "game/accounts/session/LegacySessionCredentialSource.h"

#include "engine/platform/Preferences.h"

namespace {

constexpr char kAuthTokenKey[] = "NakamaToken";
constexpr char kRefreshTokenKey[] = "NakamaRefreshToken";

}  // namespace

bool LegacyPreferenceSessionCredentialSource::HasAnyToken() const {
    return Preferences::Has(kAuthTokenKey) || Preferences::Has(kRefreshTokenKey);
}

std::optional<LegacyTokenPair> LegacyPreferenceSessionCredentialSource::TryReadPair() const {
    LegacyTokenPair pair{Preferences::GetString(kAuthTokenKey), Preferences::GetString(kRefreshTokenKey)};
    // A key that exists with an empty value counts as missing here, though `HasAnyToken` still
    // reports it.
    if (pair.authToken.empty() || pair.refreshToken.empty()) return std::nullopt;
    return pair;
}

void LegacyPreferenceSessionCredentialSource::Clear() {
    Preferences::Delete(kAuthTokenKey);
    Preferences::Delete(kRefreshTokenKey);
    Preferences::Save();
}
