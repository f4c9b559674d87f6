#pragma once

#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "engine/core/Event.h"
#include "game/accounts/cloud/ISaveSyncState.h"
#include "game/accounts/cloud/ISaveSyncTransport.h"
#include "game/accounts/cloud/SaveSyncResult.h"

class ISaveSyncRetryDelay {
public:
    virtual ~ISaveSyncRetryDelay() = default;
    virtual Task<> DelayAsync(double seconds) = 0;
};

class SaveSyncRetryDelay : public ISaveSyncRetryDelay {
public:
    Task<> DelayAsync(double seconds) override { return Delay(seconds); }
};

/// The queue that every upload of the save goes through. One write is under way at a time, and all requests that
/// arrive meanwhile share the next. Passing failures are retried for as long as it takes; a write that finds the cloud
/// copy changed is reconciled first. Make it with `std::make_shared`.
class SaveSyncCoordinator : public std::enable_shared_from_this<SaveSyncCoordinator> {
public:
    /// Raised after a write that left the local save clean.
    Event<const SaveEnvelopeV2&> SnapshotAcknowledged;

    /// A `jitterSeed` of 0 is drawn from the clock.
    SaveSyncCoordinator(std::shared_ptr<ISaveSyncTransport> transport, std::shared_ptr<ISaveSyncState> state,
                        std::shared_ptr<ISaveSyncRetryDelay> retryDelay = nullptr, unsigned jitterSeed = 0);

    /// Asks for an upload of whatever the local save holds when its turn comes. Always answers, and never throws.
    Task<SaveSyncResult> EnqueueLatestAsync(std::string reason);

private:
    /// The requests that one upload serves.
    struct PendingBatch {
        std::vector<TaskSource<SaveSyncResult>> Waiters;
        std::string Reason;
        int CasReconcileAttempts = 0;
    };

    Task<> ProcessQueueAsync();
    /// These three either complete the batch or put it back into the queue. Their caller waits for them.
    Task<> UploadAsync(PendingBatch& batch);
    Task<> ReconcileVersionMismatchAsync(PendingBatch& batch, const SaveEnvelopeV2& snapshot);
    Task<> BackOffAsync(PendingBatch& batch, const SaveEnvelopeV2& snapshot, std::string reason);

    Task<SaveCloudWriteResult> WriteWithRefreshAsync(const SaveEnvelopeV2& snapshot);
    SaveSyncReconcileResult JudgeCloudCopy(const SaveEnvelopeV2& snapshot, const SaveCloudReadResult& read);
    SaveSyncResult Acknowledge(const SaveEnvelopeV2& snapshot, const std::string& storageVersion);
    void MarkStillDirty(const SaveEnvelopeV2& snapshot, const std::string& reason);
    double NextRetryDelay();
    void Requeue(PendingBatch& batch);
    void CompleteQueuedAsLocked();
    static void Complete(PendingBatch& batch, const SaveSyncResult& result);

    std::shared_ptr<ISaveSyncTransport> transport;
    std::shared_ptr<ISaveSyncState> state;
    std::shared_ptr<ISaveSyncRetryDelay> retryDelay;
    std::mt19937 jitter;
    std::optional<PendingBatch> queued;
    bool processorRunning = false;
    size_t transientAttempt = 0;  ///< waits since the last success
};
