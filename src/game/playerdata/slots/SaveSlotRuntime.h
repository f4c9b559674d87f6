#pragma once

#include <memory>

#include "game/playerdata/slots/AccountSaveSlotStore.h"

struct InstallIdentityData;
struct SaveDecision;

/// Knows the active slot, its last envelope and its record, and checks ownership at every step.
///
/// An operation that returns false leaves its reason in `LastError`, and the active slot as it was. One that makes
/// another record active replaces `CurrentData`. An unreadable registry, or a folder that cannot be made, may throw.
class SaveSlotRuntime {
public:
    using Record = std::shared_ptr<ProgressRecord>;
    /// Gives the signed-in user's id, or an empty text.
    using SessionUserIdProvider = std::function<std::string()>;

    /// Opens the provisional slot, and throws when it cannot.
    SaveSlotRuntime(const std::filesystem::path& storageRoot, const InstallIdentityData& identity,
                    SessionUserIdProvider sessionUserIdProvider);

    const Record& CurrentData() const { return currentData; }
    const std::string& LastError() const { return lastError; }
    /// The last operation failed an ownership check.
    bool OwnerMismatchBlocked() const { return ownerMismatchBlocked; }
    const std::string& ActiveOwnerUserId() const { return activeSlot.SlotKey; }
    bool IsDirty() const { return activeEnvelope.dirty; }
    bool HasPendingConflict() const { return !pendingConflictStatePath.empty(); }
    const std::filesystem::path& PendingConflictStatePath() const { return pendingConflictStatePath; }

    /// Unless `discardCurrent`, these two save `current` to the slot that is being left.
    bool TrySelectProvisional(Record current, bool discardCurrent);
    bool TrySelectAuthenticated(Record current, const std::string& userId, std::optional<bool> isGuest,
                                const std::string& localEmail, bool discardCurrent, bool requireFresh);
    bool TryResetProvisional();
    bool TryDeleteAuthenticatedAndResetProvisional(const std::string& userId);

    /// With `detectProgressMutation`, changed content raises the progress version and marks the slot dirty.
    bool Save(Record data, bool detectProgressMutation);
    bool TryReload();
    /// The safe way out of an ownership failure: drops the record in memory and reads the user's own slot.
    bool TryReloadAuthenticated(const std::string& userId);

    bool TryGetLegacyDisplayNameMigratedFor(const std::string& userId, std::string& migratedName);
    bool TrySetLegacyDisplayNameMigratedFor(const std::string& userId, const std::string& playerName);

    /// Never gives out the provisional slot's.
    bool TryGetActiveEnvelope(SaveEnvelopeV2& envelope);
    bool TryApplyReconcileDecision(const SaveDecision& decision, const SaveEnvelopeV2* cloudEnvelope,
                                   const std::string& cloudStorageVersion, bool& uploadLocal);
    /// `markedClean` is false when progress was saved while the upload was on its way.
    bool TryAcknowledgeCloudWrite(const std::string& acknowledgedProgressVersion,
                                  const std::string& acknowledgedContentHash, const std::string& newCloudStorageVersion,
                                  bool& markedClean);
    bool TryMarkStillDirty();
    /// Also forgets the cloud copy, so that the next upload creates one.
    bool TryMarkMigrationPending();

    static ProgressRecord CreateFreshDataForOwner(const std::string& ownerUserId, bool isGuest,
                                                  const std::string& email);
    static void PrepareAcknowledgedEnvelope(SaveEnvelopeV2& envelope, const std::string& cloudStorageVersion);

private:
    bool Attempt(const std::function<void()>& operation);
    void CheckEnvelope(const SaveEnvelopeV2& envelope, const SaveSlotPaths& slot, bool allowProvisional) const;
    void CheckRecord(const ProgressRecord& data) const;
    void CheckActiveAccountOwner(const std::string& userId) const;

    void OpenProvisional(bool resetExisting);
    void OpenAccount(const SaveSlotPaths& slot, std::optional<bool> isGuest, const std::string& localEmail,
                     bool requireFresh);
    SaveSlotLoadResult CreateSlot(const SaveSlotPaths& slot, const std::string& accountKind, const std::string& email);
    Record ToRecord(const SaveEnvelopeV2& envelope, const std::string& email) const;
    void Activate(const SaveSlotPaths& slot, SaveEnvelopeV2 envelope, const std::string& email);
    void SaveRecord(const Record& data, bool detectProgressMutation);
    void Commit(SaveEnvelopeV2 envelope);

    /// The first two return whether the local save is to be uploaded.
    bool ApplyDecision(const SaveDecision& decision, const SaveEnvelopeV2* cloud, const std::string& version);
    bool ResolveConflict(const SaveDecision& decision, const SaveEnvelopeV2* cloud, const std::string& version);
    void AdoptCloud(SaveEnvelopeV2 cloud, const std::string& version);
    void KeepLocal(const SaveEnvelopeV2& cloud, const std::string& version);
    void RebaseLocal(const SaveEnvelopeV2* cloud, const std::string& version);

    std::filesystem::path storageRoot;
    AccountSaveSlotStore store;
    std::string provisionalId;
    SessionUserIdProvider sessionUserIdProvider;
    SaveSlotPaths activeSlot;
    SaveEnvelopeV2 activeEnvelope;
    Record currentData;
    std::string lastError;
    bool ownerMismatchBlocked = false;
    std::filesystem::path pendingConflictStatePath;
};
