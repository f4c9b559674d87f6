/*
 * Converts the session record to and from JSON, with `IsComplete` as the gate in both directions.
 * An incomplete record is a caller's error when writing, so it throws, but an expected case when
 * reading, where it gives nothing.
 */
#include "game/accounts/session/SessionCredentialEnvelope.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonNode.h"

bool SessionCredentialEnvelope::IsComplete() const {
    // Other schema versions count as incomplete, so raising the number here makes records already
    // stored unreadable.
    return schemaVersion == 1 && !userId.empty() && !authToken.empty() && !refreshToken.empty() &&
           createdAtUnixSeconds > 0;
}

std::string SessionCredentialCodec::Serialize(const SessionCredentialEnvelope& envelope) {
    if (!envelope.IsComplete()) throw std::invalid_argument("A complete session credential envelope is required.");
    const nlohmann::ordered_json record = {{"schemaVersion", envelope.schemaVersion},
                                           {"userId", envelope.userId},
                                           {"authToken", envelope.authToken},
                                           {"refreshToken", envelope.refreshToken},
                                           {"createdAtUnixSeconds", envelope.createdAtUnixSeconds}};
    return record.dump();
}

std::optional<SessionCredentialEnvelope> SessionCredentialCodec::TryDeserialize(std::string_view json) try {
    const JsonNode record = JsonNode::Parse(json);
    // The fallbacks decide what may be absent: 1 passes the check below as a version, whereas an
    // empty string or a time of 0 fails it.
    const SessionCredentialEnvelope envelope{record["schemaVersion"].Int(1), record["userId"].String(""),
                                             record["authToken"].String(""), record["refreshToken"].String(""),
                                             record["createdAtUnixSeconds"].Int64(0)};
    return envelope.IsComplete() ? std::optional(envelope) : std::nullopt;
} catch (const JsonError&) {
    return std::nullopt;
}
