#pragma once

#include <string>

#include "engine/core/Task.h"

class ISaveSyncTransport;
struct PlayerData;
struct SaveEnvelopeV2;

enum class CloudReadResult {
    Loaded,    ///< reconciled; also when the account has no cloud copy yet
    NotFound,  ///< never answered
    Failed,    ///< the local save stays, and uploads are locked until a read succeeds
    Conflict,  ///< the same, because the two copies could not be reconciled
};

struct V2CloudReconcileCompletion {
    CloudReadResult Outcome = CloudReadResult::Failed;
    bool UploadLocal = false;
};

/// Reads an account's cloud copy, or the save that early versions kept in its place, and reconciles the local save
/// with it. A copy that is corrupt or somebody else's fails the read and changes nothing.
namespace CloudRead {

/// `transport` must outlive the task.
Task<V2CloudReconcileCompletion> ReconcileAsync(ISaveSyncTransport& transport, std::string sessionUserId);

/// Wraps an early version's cloud save in an envelope.
SaveEnvelopeV2 BuildLegacyCloudEnvelope(PlayerData legacyCloud, const std::string& sessionUserId, bool isGuest);

}  // namespace CloudRead
