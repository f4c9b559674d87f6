/*
 * Carries the save to and from the backend's storage and turns each outcome into a status that the
 * caller can act on. Both directions check the session and the owner before anything is sent, and
 * a write must also name the cloud version it expects. Exceptions from a request are sorted by
 * type, HTTP status and message: Unauthorized lets a read be repeated after a refresh, and
 * VersionMismatch calls for a reconcile. Fields that concern only this device are emptied before
 * the save is sent.
 */
#include "game/accounts/cloud/NakamaSaveSyncTransport.h"

#include "engine/core/Text.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/envelope/SaveCanonicalizer.h"
#include "game/playerdata/envelope/SaveOwnerGuard.h"
#include "net/backend/Client.h"

namespace {

using enum SaveSyncTransportStatus;

constexpr char kNoSession[] = "Nakama session is unavailable.";
constexpr int kHttpUnauthorized = 401;
constexpr int kHttpConflict = 409;

// Works for both result types because each has a Status and an Error. The remaining fields stay
// empty.
template <class Result>
Result Failure(SaveSyncTransportStatus status, std::string error) {
    return {.Status = status, .Error = std::move(error)};
}

SaveSyncTransportStatus StatusOf(const std::exception& error) {
    const auto* refusal = dynamic_cast<const backend::BackendError*>(&error);
    // Tested before IsTransient, so that a 401 leads to a session refresh and not to a plain
    // retry. An exception that is not a BackendError ends as PermanentFailure.
    if (refusal && refusal->httpStatus == kHttpUnauthorized) return Unauthorized;
    return refusal && refusal->IsTransient() ? TransientFailure : PermanentFailure;
}

bool TryAuthorize(const SaveEnvelopeV2& snapshot, std::string& refusal) {
    if (const auto store = DataHandler::Instance()) return store->TryAuthorizeV2CloudWrite(snapshot, refusal);
    // Without a store there is no loaded slot to ask, so the snapshot's own owner is passed in its
    // place, along with the signed-in user's id.
    return SaveOwnerGuard::TryValidateEnvelope(snapshot, snapshot.ownerUserId, NakamaSessionHolder::UserId(), refusal);
}

/// What this device knows about the cloud copy means nothing to another device.
std::string CloudText(SaveEnvelopeV2 snapshot) {
    // The snapshot was passed by value, so emptying these fields does not touch the caller's copy.
    snapshot.baseCloudStorageVersion.clear();
    snapshot.baseCloudContentHash.clear();
    snapshot.lastCloudAckProgressVersion.clear();
    snapshot.lastCloudAckContentHash.clear();
    snapshot.dirty = false;
    return SaveCanonicalizer::SerializeEnvelope(snapshot);
}

}  // namespace

Task<SaveCloudReadResult> NakamaSaveSyncTransport::ReadAsync(std::string ownerUserId) {
    constexpr auto fail = Failure<SaveCloudReadResult>;
    const auto client = NakamaSessionHolder::NakamaClient();
    // Taken once, so that the checks below and the request concern the same session even if the
    // held one is dropped during the wait.
    const auto session = NakamaSessionHolder::Session();
    if (ownerUserId.empty()) co_return fail(PermanentFailure, "V2 cloud read requires an owner user ID.");
    if (!client || !session) co_return fail(Unauthorized, kNoSession);
    if (ownerUserId != session->userId) {
        const std::string reason = "cloud read owner does not match the current session userId";
        if (const auto store = DataHandler::Instance()) store->HandleV2OwnerMismatch(reason);
        // Permanent and not Unauthorized, because a refreshed session would still belong to the
        // same user and ReadWithRefreshAsync would repeat the read for nothing.
        co_return fail(PermanentFailure, kOwnerMismatchBlocked + reason);
    }

    try {
        const auto object = co_await client->ReadObject(
            session, {SaveEnvelopeV2::CollectionName, SaveEnvelopeV2::KeyName, ownerUserId});
        if (!object) co_return SaveCloudReadResult{NotFound};
        // Reports the owner that the backend named, not the one asked for, so that the caller can
        // compare the two.
        co_return SaveCloudReadResult{Success, object->userId, object->version, object->value};
    } catch (const std::exception& error) {
        co_return ToReadFailure(error);
    }
}

Task<SaveCloudWriteResult> NakamaSaveSyncTransport::WriteAsync(SaveEnvelopeV2 snapshot,
                                                               std::string expectedStorageVersion) {
    constexpr auto fail = Failure<SaveCloudWriteResult>;
    const auto client = NakamaSessionHolder::NakamaClient();
    const auto session = NakamaSessionHolder::Session();
    // A write is always conditional: "*" succeeds only while there is no copy, and an exact
    // version only while the copy still has it. An empty text states neither condition.
    if (expectedStorageVersion.empty()) {
        co_return fail(PermanentFailure, "V2 cloud write requires create-only '*' or an exact storage version.");
    }
    if (!client || !session) co_return fail(Unauthorized, kNoSession);
    if (std::string refusal; !TryAuthorize(snapshot, refusal))
        co_return fail(PermanentFailure, kOwnerMismatchBlocked + refusal);

    try {
        const std::string version =
            co_await client->WriteObject(session, {SaveEnvelopeV2::CollectionName, SaveEnvelopeV2::KeyName,
                                                   CloudText(std::move(snapshot)), expectedStorageVersion});
        // The next write has to name this version, so a write that returns none is reported as
        // failed even though the request went through.
        if (!version.empty()) co_return SaveCloudWriteResult{Success, version};
        co_return fail(PermanentFailure, "Nakama write completed without a storage acknowledgment version.");
    } catch (const std::exception& error) {
        co_return ToWriteFailure(error);
    }
}

Task<bool> NakamaSaveSyncTransport::RefreshSessionAsync() {
    // Without a hook the answer is false, and ReadWithRefreshAsync then returns the first refusal
    // unchanged.
    if (!SessionRefreshHook) co_return false;
    try {
        co_return co_await SessionRefreshHook();
    } catch (...) {
        // The transport reports outcomes and does not throw, so a hook that fails counts as a
        // session that was not refreshed.
        co_return false;
    }
}

// The status alone is too broad, so the message decides as well. A 409 saying "Storage write
// rejected: wrong version" matches; the same status with only "Storage write rejected" does not,
// and neither does a 500 with the full text unless IsInvalid() holds.
bool NakamaSaveSyncTransport::IsVersionMismatch(const backend::BackendError& error) {
    const auto says = [&](std::string_view words) { return Text::ContainsIgnoreCase(error.what(), words); };
    return (error.IsInvalid() || error.httpStatus == kHttpConflict) &&
           (says("version check failed") || (says("storage write rejected") && says("version")));
}

SaveCloudReadResult NakamaSaveSyncTransport::ToReadFailure(const std::exception& error) {
    return Failure<SaveCloudReadResult>(StatusOf(error), error.what());
}

SaveCloudWriteResult NakamaSaveSyncTransport::ToWriteFailure(const std::exception& error) {
    const auto* refusal = dynamic_cast<const backend::BackendError*>(&error);
    // The mismatch is tested first, because StatusOf does not know it and would report a transient
    // or permanent failure, which would not lead to a reconcile.
    return Failure<SaveCloudWriteResult>(refusal && IsVersionMismatch(*refusal) ? VersionMismatch : StatusOf(error),
                                         error.what());
}
