#pragma once

#include "game/accounts/cloud/ISaveSyncState.h"

/// The upload queue's view of the player data store and the held session.
class DataHandlerSaveSyncState : public ISaveSyncState {
public:
    bool UploadsLocked() const override;
    std::string LoadedSlotOwnerUserId() const override;
    std::string CurrentSessionUserId() const override;

    bool TryGetUploadSnapshot(SaveEnvelopeV2& snapshot, std::string& error) override;
    bool TryAcknowledge(const SaveEnvelopeV2& snapshot, const std::string& newCloudStorageVersion, bool& markedClean,
                        std::string& error) override;
    bool TryMarkStillDirty(const SaveEnvelopeV2& snapshot, const std::string& reason, std::string& error) override;

    void HandleOwnerMismatch(const std::string& reason) override;
    /// A cloud copy that cannot be trusted is neither adopted nor overwritten: uploads are locked instead.
    SaveSyncReconcileResult ReconcileAfterVersionMismatch(const SaveEnvelopeV2& snapshot,
                                                          const SaveCloudReadResult& cloudRead) override;
};
