#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "net/wire/backend/Token.h"

namespace backend {

class Database;

/// Signs and checks one kind of token, with a random key that the database keeps.
class TokenSigner {
public:
    /// Each `kind` has a key of its own, so that a token of one kind never passes for another.
    TokenSigner(Database& database, std::string_view kind);

    std::string Sign(const TokenClaims& claims) const;

    /// The claims of a token of ours that has not expired at `now` (Unix seconds).
    std::optional<TokenClaims> Verify(std::string_view token, std::int64_t now) const;

private:
    std::string Signature(std::string_view unsignedToken) const;

    std::string key;
};

}  // namespace backend
