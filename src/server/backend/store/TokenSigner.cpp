/*
 * Signs a token by adding a dot and an HMAC-SHA256 of its text, and checks one by computing the
 * same again. The constructor loads the key once, so signing and verifying do not touch the
 * database.
 */
#include "server/backend/store/TokenSigner.h"

#include "engine/core/Crypto.h"
#include "server/backend/store/Database.h"

namespace backend {

TokenSigner::TokenSigner(Database& database, std::string_view kind) {
    constexpr std::size_t kKeyBytes = 32;
    database.Execute("CREATE TABLE IF NOT EXISTS signing_keys (kind TEXT PRIMARY KEY, key TEXT NOT NULL)");
    // The fresh key is stored only when the kind has none yet. Reading it back gives the key that
    // counts, so tokens stay valid over a restart.
    database.Run("INSERT OR IGNORE INTO signing_keys VALUES (?, ?)", kind,
                 Crypto::ToHex(Crypto::RandomBytes(kKeyBytes)));
    Rows stored = database.Query("SELECT key FROM signing_keys WHERE kind = ?", kind);
    stored.Next();
    key = stored.Text(0);
}

std::string TokenSigner::Sign(const TokenClaims& claims) const {
    const std::string token = UnsignedToken(claims);
    return token + '.' + Signature(token);
}

std::optional<TokenClaims> TokenSigner::Verify(std::string_view token, std::int64_t now) const {
    // A base64url signature holds no dot, so the last one ends the signed text.
    const std::size_t dot = token.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    if (!Crypto::ConstantTimeEquals(Signature(token.substr(0, dot)), token.substr(dot + 1))) return std::nullopt;
    auto claims = ReadClaims(token);
    // A token whose expiry equals `now` has already expired.
    return claims && now < claims->expiresAt ? claims : std::nullopt;
}

std::string TokenSigner::Signature(std::string_view unsignedToken) const {
    return Crypto::ToBase64Url(Crypto::HmacSha256(key, unsignedToken));
}

}  // namespace backend
