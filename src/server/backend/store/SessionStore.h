#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace backend {

class Database;

/// A sign-in, from its first session to its end. Its refresh token rotates: each refresh makes the one before stale.
struct SessionRow {
    std::string id;
    std::string userId;
    std::int64_t generation = 1;     ///< of the refresh token that is current
    std::int64_t previousUntil = 0;  ///< Unix seconds until which the one before still works
    std::int64_t expiresAt = 0;      ///< Unix seconds; no refresh goes past it
};

/// The table of sessions. Tokens that name none come from before sessions were kept: they stay good until the
/// account ends its sessions once.
class SessionStore {
public:
    explicit SessionStore(Database& database);

    SessionRow Create(const std::string& userId, std::int64_t expiresAt);
    std::optional<SessionRow> Find(const std::string& sessionId);

    /// Makes the next refresh token current; the one before works until `graceUntil`.
    SessionRow Rotate(SessionRow session, std::int64_t graceUntil);

    void End(const std::string& sessionId);
    void EndUnnamedTokens(const std::string& userId);
    /// Every session of the user but `kept`, and the tokens that name none.
    void EndAllBut(const std::string& userId, const std::string& kept);

    /// Whether tokens of the user that name no session still count.
    bool AcceptsUnnamedTokens(const std::string& userId);

private:
    Database& database;
};

}  // namespace backend
