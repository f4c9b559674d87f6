/*
 * Sends the local save to the cloud one write at a time and answers everyone who asked.
 * `EnqueueLatestAsync` adds a waiter to the `queued` batch and starts `ProcessQueueAsync` if it is
 * idle; that loop takes out one batch after another and runs `UploadAsync`. An upload ends by
 * completing its batch or by putting the waiters back into `queued`, where the loop finds them
 * again. The state sits in plain members without locks, so calls and resumptions must stay on one
 * thread.
 */
#include "game/accounts/cloud/SaveSyncCoordinator.h"

#include "engine/core/Clock.h"
#include "game/playerdata/envelope/SaveEnvelopeV2.h"
#include "game/playerdata/envelope/SaveOwnerGuard.h"
#include "net/wire/backend/StoredObject.h"

namespace {

using Action = SaveSyncReconcileAction;
using Outcome = SaveSyncOutcome;
using Status = SaveSyncTransportStatus;

constexpr std::array kRetrySeconds = {2.0, 5.0, 15.0, 30.0, 60.0};
constexpr double kJitter = 0.2;  ///< share of a wait, either way
constexpr int kMaxCasReconcileAttempts = 3;

}  // namespace

SaveSyncCoordinator::SaveSyncCoordinator(std::shared_ptr<ISaveSyncTransport> transport,
                                         std::shared_ptr<ISaveSyncState> state,
                                         std::shared_ptr<ISaveSyncRetryDelay> retryDelay, unsigned jitterSeed)
    : transport(std::move(transport)),
      state(std::move(state)),
      retryDelay(retryDelay ? std::move(retryDelay) : std::make_shared<SaveSyncRetryDelay>()),
      jitter(jitterSeed != 0 ? jitterSeed : static_cast<unsigned>(Clock::UtcTicks())) {
    // The parameters share the members' names and have been moved from, so `this->` is needed to
    // test the stored pointers.
    if (!this->transport) throw std::invalid_argument("transport");
    if (!this->state) throw std::invalid_argument("state");
}

Task<SaveSyncResult> SaveSyncCoordinator::EnqueueLatestAsync(std::string reason) {
    if (state->UploadsLocked()) co_return SaveSyncResult{Outcome::Locked, "Cloud uploads are locked."};
    if (!queued) queued = PendingBatch{};
    // A batch keeps only the latest reason, though it answers all its waiters.
    queued->Reason = std::move(reason);
    // The task is taken before the processor starts, because the processor moves the batch out of
    // `queued`.
    const Task<SaveSyncResult> answer = queued->Waiters.emplace_back().GetTask();
    if (!processorRunning) ProcessQueueAsync();
    co_return co_await answer;
}

Task<> SaveSyncCoordinator::ProcessQueueAsync() {
    processorRunning = true;
    while (queued) {
        // Emptying `queued` before the upload lets requests that arrive during it form the next
        // batch, which takes a newer snapshot.
        PendingBatch batch = *std::exchange(queued, std::nullopt);
        try {
            co_await UploadAsync(batch);
        } catch (const std::exception& error) {
            Log::Error("[SaveIntegrity] A cloud upload broke off: {}", error.what());
            // Keeps the promise that every request is answered. If the batch was already requeued
            // it has no waiters left, so nobody is answered here and the loop goes on with
            // `queued`.
            Complete(batch, {Outcome::Failed, error.what()});
        }
    }
    processorRunning = false;
}

Task<> SaveSyncCoordinator::UploadAsync(PendingBatch& batch) {
    // Checked again because uploads may have been locked while the batch waited. Requests queued
    // since then are answered too, as they would meet the same lock.
    if (state->UploadsLocked()) {
        Complete(batch, {Outcome::Locked, "Cloud uploads became locked."});
        co_return CompleteQueuedAsLocked();
    }
    SaveEnvelopeV2 snapshot;
    std::string error;
    if (!state->TryGetUploadSnapshot(snapshot, error)) co_return Complete(batch, {Outcome::Failed, error});
    // Ownership is checked before the dirty flag, so a foreign save locks uploads even when it has
    // nothing to send.
    if (!SaveOwnerGuard::TryValidateEnvelope(snapshot, state->LoadedSlotOwnerUserId(), state->CurrentSessionUserId(),
                                             error)) {
        state->HandleOwnerMismatch(error);
        co_return Complete(batch, {Outcome::Locked, kOwnerMismatchBlocked + error});
    }
    if (!snapshot.dirty)
        co_return Complete(batch, {Outcome::AlreadyClean, "The current snapshot is already acknowledged."});

    const SaveCloudWriteResult write = co_await WriteWithRefreshAsync(snapshot);
    switch (write.Status) {
        case Status::Success: co_return Complete(batch, Acknowledge(snapshot, write.StorageVersion));
        case Status::VersionMismatch: co_return co_await ReconcileVersionMismatchAsync(batch, snapshot);
        case Status::TransientFailure: co_return co_await BackOffAsync(batch, snapshot, write.Error);
        // Other failures are not retried by themselves. The save stays dirty, so a later request
        // can send it.
        default:
            MarkStillDirty(snapshot, write.Error);
            Complete(batch,
                     {write.Status == Status::Unauthorized ? Outcome::AuthRequired : Outcome::Failed, write.Error});
    }
}

Task<> SaveSyncCoordinator::ReconcileVersionMismatchAsync(PendingBatch& batch, const SaveEnvelopeV2& snapshot) {
    const auto [action, reason] =
        JudgeCloudCopy(snapshot, co_await transport->ReadWithRefreshAsync(snapshot.ownerUserId));
    if (action == Action::Acknowledged || action == Action::AppliedCloud) {
        // The cloud has answered, so the next passing failure starts again from the shortest wait.
        transientAttempt = 0;
        Complete(batch, {Outcome::Reconciled, reason});
    } else if (action == Action::Conflict) {
        Complete(batch, {Outcome::Locked, reason});
        CompleteQueuedAsLocked();
    } else if (action == Action::RetryUpload && batch.CasReconcileAttempts < kMaxCasReconcileAttempts &&
               !state->UploadsLocked()) {
        // Counts the rounds in which the cloud copy changed again. With a limit of 3, the first
        // three such mismatches go back into the queue and the fourth ends as Failed.
        ++batch.CasReconcileAttempts;
        Requeue(batch);
    } else if (action == Action::RetryWithBackoff && !state->UploadsLocked()) {
        co_await BackOffAsync(batch, snapshot, reason);
    } else {
        MarkStillDirty(snapshot, reason);
        Complete(batch, {action == Action::AuthRequired ? Outcome::AuthRequired : Outcome::Failed, reason});
    }
}

Task<> SaveSyncCoordinator::BackOffAsync(PendingBatch& batch, const SaveEnvelopeV2& snapshot, std::string reason) {
    MarkStillDirty(snapshot, reason);
    // Requeued before the wait, so requests made during it join the same batch. The processor
    // awaits the delay, so no other write starts meanwhile.
    Requeue(batch);
    co_await retryDelay->DelayAsync(NextRetryDelay());
}

Task<SaveCloudWriteResult> SaveSyncCoordinator::WriteWithRefreshAsync(const SaveEnvelopeV2& snapshot) {
    // Without a known cloud version the write may only create the object. Otherwise it succeeds
    // only over the version that this save was based on, which is how a change by another device
    // is noticed.
    const std::string expected =
        snapshot.baseCloudStorageVersion.empty() ? backend::kCreateOnly : snapshot.baseCloudStorageVersion;
    const SaveCloudWriteResult write = co_await transport->WriteAsync(snapshot, expected);
    // One refresh and one repeat at most; a second Unauthorized goes back to the caller.
    if (write.Status != Status::Unauthorized || !co_await transport->RefreshSessionAsync()) co_return write;
    co_return co_await transport->WriteAsync(snapshot, expected);
}

SaveSyncReconcileResult SaveSyncCoordinator::JudgeCloudCopy(const SaveEnvelopeV2& snapshot,
                                                            const SaveCloudReadResult& read) {
    switch (read.Status) {
        case Status::Success:
        case Status::NotFound: return state->ReconcileAfterVersionMismatch(snapshot, read);
        case Status::Unauthorized: return {Action::AuthRequired, read.Error};
        case Status::TransientFailure: return {Action::RetryWithBackoff, read.Error};
        default: return {Action::Failed, read.Error};
    }
}

SaveSyncResult SaveSyncCoordinator::Acknowledge(const SaveEnvelopeV2& snapshot, const std::string& storageVersion) {
    transientAttempt = 0;
    // A write can be acknowledged without leaving the save clean. The result is then still
    // Acknowledged, but the event is not raised.
    bool markedClean = false;
    std::string error;
    if (!state->TryAcknowledge(snapshot, storageVersion, markedClean, error)) return {Outcome::Failed, error};
    if (markedClean) SnapshotAcknowledged.Raise(snapshot);
    return {Outcome::Acknowledged, "Conditional cloud write acknowledged."};
}

void SaveSyncCoordinator::MarkStillDirty(const SaveEnvelopeV2& snapshot, const std::string& reason) {
    std::string ignored;
    state->TryMarkStillDirty(snapshot, reason, ignored);
}

// Picks the next wait and moves one step along the table, staying on its last entry. The first
// wait is 2 s times 0.8 to 1.2, so 1.6 to 2.4 s; the third is 12 to 18 s. From the fifth on, 48 to
// 72 s is cut to at most 60.
double SaveSyncCoordinator::NextRetryDelay() {
    const double seconds = kRetrySeconds[std::min(transientAttempt++, kRetrySeconds.size() - 1)];
    const double factor = std::uniform_real_distribution(1 - kJitter, 1 + kJitter)(jitter);
    return std::min(kRetrySeconds.back(), factor * seconds);
}

// Merges a batch into the queue with its older waiters in front, while a newer request's reason is
// kept. The larger attempt count survives, so new requests cannot reset the limit. Clearing the
// old waiters prevents them from being answered twice.
void SaveSyncCoordinator::Requeue(PendingBatch& batch) {
    if (!queued) queued = PendingBatch{.Reason = batch.Reason};
    queued->Waiters.insert(queued->Waiters.begin(), batch.Waiters.begin(), batch.Waiters.end());
    queued->CasReconcileAttempts = std::max(queued->CasReconcileAttempts, batch.CasReconcileAttempts);
    batch.Waiters.clear();
}

void SaveSyncCoordinator::CompleteQueuedAsLocked() {
    if (auto batch = std::exchange(queued, std::nullopt)) {
        Complete(*batch, {Outcome::Locked, "Cloud uploads are locked by reconcile state."});
    }
}

// The list is emptied before anyone is answered, so completing the same batch again does nothing.
void SaveSyncCoordinator::Complete(PendingBatch& batch, const SaveSyncResult& result) {
    for (const auto& waiter : std::exchange(batch.Waiters, {})) waiter.Resolve(result);
}
