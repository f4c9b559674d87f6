/*
 * Answers the upload queue from the player data store and the held session, and settles a write
 * that was refused because the cloud copy had changed. It keeps no state of its own and looks both
 * up at each call, so a missing store shows as locked uploads, an empty owner or an error. After a
 * refused write the order is fixed: the snapshot's owner is authorized, the cloud copy is checked,
 * the decision is applied, and the result is turned into the queue's next step.
 */
#include "game/accounts/cloud/DataHandlerSaveSyncState.h"

#include "game/accounts/NakamaSessionHolder.h"
#include "game/accounts/cloud/ISaveSyncTransport.h"
#include "game/accounts/cloud/SaveReconcileEngine.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/envelope/SaveCanonicalizer.h"
#include "game/playerdata/envelope/SaveValidator.h"

namespace {

using Action = SaveSyncReconcileAction;

/// Gives the verdict on a cloud copy that cannot be trusted; otherwise fills `cloud`.
std::optional<SaveSyncReconcileResult> Distrust(const SaveCloudReadResult& read, SaveEnvelopeV2& cloud) {
    // The owner is compared first, and a mismatch is a Conflict, while unreadable or invalid
    // content is Failed. The caller locks uploads in both cases.
    if (read.OwnerUserId != NakamaSessionHolder::UserId()) return {{Action::Conflict, "cloud-owner-mismatch"}};
    try {
        cloud = SaveCanonicalizer::DeserializeEnvelope(read.Value);
    } catch (const std::exception& error) {
        return {{Action::Failed, fmt::format("CAS re-read returned invalid V2 JSON: {}", error.what())}};
    }
    const SaveValidationResult validation = SaveValidator::Validate(cloud);
    // No value means that the copy passed each check. After a verdict, the envelope may hold
    // invalid content and must not be used.
    if (validation.IsValid()) return std::nullopt;
    return {{Action::Failed, "CAS re-read returned an invalid V2 envelope: " + validation.ToString()}};
}

// Takes a null cloud pointer to mean that the account has no copy. The store changes first, and
// the action returned then tells the queue what is left to do.
SaveSyncReconcileResult Settle(DataHandler& store, const SaveEnvelopeV2& local, const SaveEnvelopeV2* cloud,
                               const std::string& storageVersion) {
    const auto cloudState = cloud ? SaveReconcileCloudState::LoadedValid : SaveReconcileCloudState::NotFound;
    std::string refusal;
    const auto decision =
        SaveReconcileCallerContract::TryDecide(cloudState, &local, cloud, NakamaSessionHolder::UserId(), refusal);
    if (!decision) return {Action::Failed, refusal};
    bool uploadLocal = false;
    // Fills uploadLocal, which the choice of action below depends on.
    if (!store.TryApplyV2ReconcileDecision(*decision, cloud, storageVersion, uploadLocal)) {
        return {Action::Failed, "CAS reconcile decision could not be applied."};
    }

    if (SaveReconcileCallerContract::IsBlockingConflict(*decision)) {
        // Returning Conflict informs only the queue, so the store has to be blocked as well.
        store.BlockForV2SaveConflict();
        return {Action::Conflict, decision->reason};
    }
    // Either sign is enough. A conflict that was settled for the local side has the action
    // Conflict and shows only through uploadLocal.
    if (uploadLocal || decision->action == SaveDecisionAction::Upload) return {Action::RetryUpload, decision->reason};
    // Nothing is left to send from here on. Keep and NoOp left the local save in place and give
    // Acknowledged; Apply, or a conflict settled without an upload, gives AppliedCloud.
    const bool keptLocal = decision->action == SaveDecisionAction::Keep || decision->action == SaveDecisionAction::NoOp;
    return {keptLocal ? Action::Acknowledged : Action::AppliedCloud, decision->reason};
}

}  // namespace

bool DataHandlerSaveSyncState::UploadsLocked() const {
    const auto store = DataHandler::Instance();
    // Locked is the answer in doubt: a save that has not yet been reconciled with the cloud is not
    // sent.
    return !store || !store->CloudSyncCompleted() || store->V2SaveConflictPending();
}

std::string DataHandlerSaveSyncState::LoadedSlotOwnerUserId() const {
    const auto store = DataHandler::Instance();
    return store ? store->V2ActiveSlotOwnerUserId() : "";
}

std::string DataHandlerSaveSyncState::CurrentSessionUserId() const {
    // The id is also there while the session is refused, so having one does not mean that the
    // backend will accept a request.
    return NakamaSessionHolder::UserId();
}

bool DataHandlerSaveSyncState::TryGetUploadSnapshot(SaveEnvelopeV2& snapshot, std::string& error) {
    const auto store = DataHandler::Instance();
    if (store && store->TryGetV2ReconcileEnvelope(snapshot)) return true;
    error = "The active V2 snapshot is unavailable.";
    return false;
}

bool DataHandlerSaveSyncState::TryAcknowledge(const SaveEnvelopeV2& snapshot, const std::string& newCloudStorageVersion,
                                              bool& markedClean, std::string& error) {
    const auto store = DataHandler::Instance();
    // True means that the acknowledgment was stored, not that the save is clean. Progress made
    // during the upload shows only in markedClean.
    if (store && store->TryAcknowledgeV2CloudWrite(snapshot, newCloudStorageVersion, markedClean)) return true;
    error = "The V2 cloud acknowledgment could not be persisted.";
    return false;
}

bool DataHandlerSaveSyncState::TryMarkStillDirty(const SaveEnvelopeV2& snapshot, const std::string& reason,
                                                 std::string& error) {
    const auto store = DataHandler::Instance();
    if (store && store->TryMarkV2StillDirty(snapshot)) return true;
    // The reason goes into the message and not to the store. With "timeout" the text ends in
    // "after: timeout", and with an empty reason in "after: failure".
    error = "The V2 dirty state could not be persisted after: " + (reason.empty() ? "failure" : reason);
    return false;
}

void DataHandlerSaveSyncState::HandleOwnerMismatch(const std::string& reason) {
    if (const auto store = DataHandler::Instance()) store->HandleV2OwnerMismatch(reason);
}

SaveSyncReconcileResult DataHandlerSaveSyncState::ReconcileAfterVersionMismatch(const SaveEnvelopeV2& snapshot,
                                                                                const SaveCloudReadResult& cloudRead) {
    const auto store = DataHandler::Instance();
    if (!store || CurrentSessionUserId().empty()) {
        return {Action::Failed, "Cannot reconcile a CAS rejection without an active user session."};
    }
    // Comes before any decision, so that one user's progress is not settled against another user's
    // cloud copy.
    if (std::string refusal; !store->TryAuthorizeV2CloudWrite(snapshot, refusal)) {
        return {Action::Failed, kOwnerMismatchBlocked + refusal};
    }
    // Fetched anew, because the player may have progressed since the refused snapshot was taken.
    // The snapshot itself serves only for the authorization above.
    SaveEnvelopeV2 local;
    if (!store->TryGetV2ReconcileEnvelope(local)) {
        return {Action::Failed, "The active V2 snapshot is unavailable for CAS reconciliation."};
    }

    if (cloudRead.Status == SaveSyncTransportStatus::NotFound)
        return Settle(*store, local, nullptr, cloudRead.StorageVersion);
    // A failed read tells nothing about the copy, so it is reported without locking uploads.
    if (cloudRead.Status != SaveSyncTransportStatus::Success) return {Action::Failed, cloudRead.Error};
    SaveEnvelopeV2 cloud;
    if (const auto verdict = Distrust(cloudRead, cloud)) {
        // Without this lock a later upload could replace a copy that nobody has been able to
        // judge.
        store->BlockForV2SaveConflict();
        return *verdict;
    }
    return Settle(*store, local, &cloud, cloudRead.StorageVersion);
}
