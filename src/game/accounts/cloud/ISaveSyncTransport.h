#pragma once

#include <string>

#include "engine/core/Task.h"

struct SaveEnvelopeV2;

enum class SaveSyncTransportStatus {
    Success,
    NotFound,          ///< of a read: the account has no cloud copy
    Unauthorized,      ///< there is no session, or the backend refused it
    VersionMismatch,   ///< of a write: the cloud copy has changed since it was last seen
    TransientFailure,  ///< worth another try later
    PermanentFailure,
};

/// Starts the error of a read or write of progress that is not the signed-in user's.
inline constexpr char kOwnerMismatchBlocked[] = "[SaveIntegrity] OWNER-MISMATCH blocked: ";

struct SaveCloudReadResult {
    SaveSyncTransportStatus Status = SaveSyncTransportStatus::PermanentFailure;
    std::string OwnerUserId;
    std::string StorageVersion;
    std::string Value;  ///< the envelope's JSON
    std::string Error;
};

struct SaveCloudWriteResult {
    SaveSyncTransportStatus Status = SaveSyncTransportStatus::PermanentFailure;
    std::string StorageVersion;
    std::string Error;
};

/// Reads and writes the cloud copy of the save. Every outcome is a status; nothing throws.
class ISaveSyncTransport {
public:
    virtual ~ISaveSyncTransport() = default;

    virtual Task<SaveCloudReadResult> ReadAsync(std::string ownerUserId) = 0;
    /// `expectedStorageVersion` is "*" to create the copy, or else the version that it must still have.
    virtual Task<SaveCloudWriteResult> WriteAsync(SaveEnvelopeV2 snapshot, std::string expectedStorageVersion) = 0;
    virtual Task<bool> RefreshSessionAsync() = 0;

    /// Reads once more when the session was refused and could be refreshed.
    Task<SaveCloudReadResult> ReadWithRefreshAsync(std::string ownerUserId) {
        const SaveCloudReadResult read = co_await ReadAsync(ownerUserId);
        if (read.Status != SaveSyncTransportStatus::Unauthorized || !co_await RefreshSessionAsync()) co_return read;
        co_return co_await ReadAsync(ownerUserId);
    }
};
