#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The record that keeps a player signed in from one start to the next.
struct SessionCredentialEnvelope {
    int schemaVersion = 1;
    std::string userId;
    std::string authToken;
    std::string refreshToken;
    int64_t createdAtUnixSeconds = 0;  ///< when this user's record was first written

    bool IsComplete() const;
};

namespace SessionCredentialCodec {

/// Compact JSON. Throws `std::invalid_argument` for an incomplete record.
std::string Serialize(const SessionCredentialEnvelope& envelope);

/// Nothing unless the text holds a complete record.
std::optional<SessionCredentialEnvelope> TryDeserialize(std::string_view json);

}  // namespace SessionCredentialCodec
