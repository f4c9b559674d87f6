#pragma once

#include <string>

struct SaveCloudReadResult;
struct SaveEnvelopeV2;

/// What the local side makes of the cloud copy that it found after a write was refused.
enum class SaveSyncReconcileAction {
    Acknowledged,
    AppliedCloud,
    RetryUpload,
    RetryWithBackoff,
    AuthRequired,
    Conflict,
    Failed
};

struct SaveSyncReconcileResult {
    SaveSyncReconcileAction Action = SaveSyncReconcileAction::Failed;
    std::string Reason;
};

/// The local save, as the upload queue sees it. An operation that answers false says why in `error`.
class ISaveSyncState {
public:
    virtual ~ISaveSyncState() = default;

    virtual bool UploadsLocked() const = 0;
    virtual std::string LoadedSlotOwnerUserId() const = 0;
    virtual std::string CurrentSessionUserId() const = 0;

    virtual bool TryGetUploadSnapshot(SaveEnvelopeV2& snapshot, std::string& error) = 0;
    /// `markedClean` tells whether the local save is still exactly the snapshot that was written.
    virtual bool TryAcknowledge(const SaveEnvelopeV2& snapshot, const std::string& newCloudStorageVersion,
                                bool& markedClean, std::string& error) = 0;
    virtual bool TryMarkStillDirty(const SaveEnvelopeV2& snapshot, const std::string& reason, std::string& error) = 0;

    /// The local save is not the signed-in user's.
    virtual void HandleOwnerMismatch(const std::string& reason) = 0;
    virtual SaveSyncReconcileResult ReconcileAfterVersionMismatch(const SaveEnvelopeV2& snapshot,
                                                                  const SaveCloudReadResult& cloudRead) = 0;
};
