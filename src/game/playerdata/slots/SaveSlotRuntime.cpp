/*
 * Holds the open save slot as three parts that belong together: its paths, its envelope and the
 * record in play. Public operations run inside Attempt, which turns a SlotFailure into false with
 * lastError set. A slot is opened by loading or creating an envelope, checking its owner and only
 * then activating it, so a refusal before that leaves the previous slot open. Changes go to the
 * store first and to memory second, except for a cloud acknowledgment, which memory keeps even
 * when the write fails.
 */
#include "game/playerdata/slots/SaveSlotRuntime.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "game/playerdata/conflicts/SaveConflictArchiveWriter.h"
#include "game/playerdata/conflicts/SaveConflictAutoResolver.h"
#include "game/playerdata/conflicts/SaveDecision.h"
#include "game/playerdata/envelope/AccountKind.h"
#include "game/playerdata/envelope/SaveCanonicalizer.h"
#include "game/playerdata/envelope/SaveOwnerGuard.h"
#include "game/playerdata/envelope/SaveProgressMapper.h"
#include "game/playerdata/envelope/SaveValidator.h"
#include "game/playerdata/slots/InstallIdentity.h"

namespace {

/// Ends an operation, which then returns false.
struct SlotFailure {
    std::string detail;
    // Reaches the caller's side as ownerMismatchBlocked, which tells a wrong owner from other
    // failures.
    bool ownerMismatch = false;
};

[[noreturn]] void Fail(std::string detail) {
    throw SlotFailure{std::move(detail)};
}

[[noreturn]] void FailOwnerMismatch(std::string detail) {
    throw SlotFailure{std::move(detail), true};
}

/// Turns an error in `step` into a failure of the operation, with `context` in front.
auto Guarded(std::string_view context, auto&& step) {
    try {
        // A SlotFailure thrown in the step passes through unchanged, as it does not derive from
        // std::exception. It keeps its own text and its ownerMismatch flag.
        return step();
    } catch (const std::exception& error) {
        Fail(fmt::format("{}: {}", context, error.what()));
    }
}

// Goes by the envelope, not by the status, so a recovered or adopted save is accepted like a valid
// one. The envelope is moved out of the result.
SaveEnvelopeV2 TakeEnvelope(SaveSlotLoadResult result, std::string_view context) {
    if (!result.HasEnvelope()) Fail(fmt::format("{}: {} — {}", context, NameOf(result.Status), result.Detail));
    return std::move(*result.Envelope);
}

int64_t NextProgressVersion(const SaveEnvelopeV2& envelope) {
    const std::optional<uint64_t> version = envelope.ProgressVersionNumber();
    // The result has to fit int64_t, the type of the record's counter. "41" gives 42, but
    // 9223372036854775807 is refused because adding one would overflow, and so is a version that
    // yields no number.
    if (!version || *version >= std::numeric_limits<int64_t>::max()) {
        Fail("V2 progressVersion cannot be incremented safely.");
    }
    return static_cast<int64_t>(*version) + 1;
}

void LogAutoResolution(const std::string& reason, bool cloudWins, const PlayerProgressV2& local,
                       const PlayerProgressV2& cloud) {
    Log::Info(
        "[SaveIntegrity] CONFLICT-AUTORESOLVED reason={} winner={} localCars={} cloudCars={} localGoldCoins={} "
        "cloudGoldCoins={} localLevel={} cloudLevel={}",
        reason, cloudWins ? "cloud" : "local", local.unlockedCars.size(), cloud.unlockedCars.size(),
        SaveConflictAutoResolver::GoldAndCoins(local), SaveConflictAutoResolver::GoldAndCoins(cloud),
        local.currentLevel, cloud.currentLevel);
}

}  // namespace

// The initialiser of activeSlot reads store and provisionalId, so both must be declared before it
// in the class.
SaveSlotRuntime::SaveSlotRuntime(const std::filesystem::path& storageRoot, const InstallIdentityData& identity,
                                 SessionUserIdProvider sessionUserIdProvider)
    : storageRoot(storageRoot),
      store(storageRoot, identity.installId),
      provisionalId(identity.provisionalId),
      sessionUserIdProvider(std::move(sessionUserIdProvider)),
      activeSlot(store.Paths().ForProvisionalId(provisionalId)) {
    // An object that exists has an open slot: if the provisional one cannot be opened,
    // construction fails.
    if (!Attempt([&] { OpenProvisional(false); })) throw std::runtime_error(lastError);
}

bool SaveSlotRuntime::TrySelectProvisional(Record current, bool discardCurrent) {
    return Attempt([&] {
        // The current record is saved to the slot still active. If that fails, the switch does not
        // take place and the old slot stays open.
        if (!discardCurrent && current) SaveRecord(current, true);
        OpenProvisional(false);
    });
}

bool SaveSlotRuntime::TrySelectAuthenticated(Record current, const std::string& userId, std::optional<bool> isGuest,
                                             const std::string& localEmail, bool discardCurrent, bool requireFresh) {
    return Attempt([&] {
        // The session decides who is signed in, so an id that it does not confirm is refused
        // before a path is built or a file touched.
        if (userId != sessionUserIdProvider()) {
            FailOwnerMismatch("requested account slot does not match the current session userId");
        }
        const auto slot = Guarded("Invalid account slot identity", [&] { return store.Paths().ForUserId(userId); });
        // The slot is already open, so nothing is loaded or written. The caller's record only has
        // to belong to it and then becomes the current one.
        if (!requireFresh && slot.SlotKey == activeSlot.SlotKey) {
            CheckRecord(*current);
            currentData = current;
            if (!localEmail.empty()) currentData->email = localEmail;
        } else {
            if (!discardCurrent && current && !Save(current, true)) {
                // Save runs its own Attempt, which has already set lastError and the mismatch
                // flag. The flag is passed on here, as the outer Attempt overwrites both.
                throw SlotFailure{"Active slot could not be flushed before account switch.", ownerMismatchBlocked};
            }
            OpenAccount(slot, isGuest, localEmail, requireFresh);
        }
        currentData->loggedIn = true;
        // An unknown guest state leaves the value that the record already has.
        if (isGuest) currentData->isGuest = *isGuest;
    });
}

bool SaveSlotRuntime::TryResetProvisional() {
    return Attempt([&] { OpenProvisional(true); });
}

bool SaveSlotRuntime::TryDeleteAuthenticatedAndResetProvisional(const std::string& userId) {
    return Attempt([&] {
        // The slot key and both player ids in the record must name the deleted account, so that
        // clean-up cannot remove another account's files.
        if (userId != activeSlot.SlotKey || userId != currentData->playerData.playerID ||
            userId != currentData->profileData.playerID) {
            FailOwnerMismatch("deleted account cleanup does not match the active account slot");
        }
        std::string removalFailure;
        try {
            store.DeleteAccountSlot(userId);
        } catch (const std::exception& error) {
            removalFailure = fmt::format("Deleted account slot could not be removed: {}", error.what());
        }
        // The account is gone from the server, so its slot is left even when its files remain.
        OpenProvisional(true);
        // Reported only now, so false can be returned although the new provisional slot is already
        // active.
        if (!removalFailure.empty()) Fail(removalFailure);
    });
}

bool SaveSlotRuntime::Save(Record data, bool detectProgressMutation) {
    return Attempt([&] {
        if (!data) Fail("No valid V2 slot is active.");
        SaveRecord(data, detectProgressMutation);
    });
}

// Replaces the current record by what is on disk, so changes not yet saved are lost. A missing
// slot is a failure here, whereas TryReloadAuthenticated creates one.
bool SaveSlotRuntime::TryReload() {
    return Attempt([&] {
        SaveEnvelopeV2 envelope = TakeEnvelope(store.LoadSlot(activeSlot), "Active slot reload failed");
        // The active slot may be the provisional one, hence the true.
        CheckEnvelope(envelope, activeSlot, true);
        Guarded("Active slot reload could not be applied", [&] {
            Activate(activeSlot, std::move(envelope), store.Registry().ResolveLocalEmail(activeSlot.SlotKey));
        });
    });
}

// Opens the session user's slot from disk without saving the current record first, and without
// trying to adopt the legacy save as OpenAccount does.
bool SaveSlotRuntime::TryReloadAuthenticated(const std::string& userId) {
    return Attempt([&] {
        if (userId != sessionUserIdProvider()) {
            FailOwnerMismatch("safe reload userId does not match the current session userId");
        }
        const auto slot = Guarded("Invalid safe-reload slot identity", [&] { return store.Paths().ForUserId(userId); });
        SaveSlotLoadResult result = store.LoadSlot(slot);
        if (result.Status == SaveSlotLoadStatus::NotFound) {
            result = Guarded("Safe reload slot could not be created", [&] {
                // Only a stored guest kind makes a guest. An unknown user resolves to an empty
                // kind and gets a slot of the other kind.
                const bool isGuest = store.Registry().ResolveAccountKind(userId) == AccountKind::kGuest;
                return CreateSlot(slot, AccountKind::Of(isGuest), store.Registry().ResolveLocalEmail(userId));
            });
        }
        SaveEnvelopeV2 envelope = TakeEnvelope(std::move(result), "Safe reload slot blocked");
        CheckEnvelope(envelope, slot, false);
        Guarded("Safe reload slot could not be applied",
                [&] { Activate(slot, std::move(envelope), store.Registry().ResolveLocalEmail(userId)); });
        currentData->loggedIn = true;
        pendingConflictStatePath.clear();
    });
}

bool SaveSlotRuntime::TryGetLegacyDisplayNameMigratedFor(const std::string& userId, std::string& migratedName) {
    // Cleared first, so that a failed call does not leave an old name with the caller.
    migratedName.clear();
    return Attempt([&] {
        CheckActiveAccountOwner(userId);
        migratedName = Guarded("Display-name migration metadata could not be read",
                               [&] { return store.Registry().ResolveLegacyDisplayNameMigratedFor(userId); });
    });
}

bool SaveSlotRuntime::TrySetLegacyDisplayNameMigratedFor(const std::string& userId, const std::string& playerName) {
    return Attempt([&] {
        CheckActiveAccountOwner(userId);
        Guarded("Display-name migration metadata could not be persisted",
                [&] { store.Registry().SetLegacyDisplayNameMigratedFor(userId, playerName); });
    });
}

bool SaveSlotRuntime::TryGetActiveEnvelope(SaveEnvelopeV2& envelope) {
    return Attempt([&] {
        CheckEnvelope(activeEnvelope, activeSlot, false);
        envelope = Guarded("Active V2 envelope could not be copied", [&] {
            // Written out and parsed again, so the caller gets an envelope of its own and may
            // change it without touching the active one.
            return SaveCanonicalizer::DeserializeEnvelope(SaveCanonicalizer::SerializeEnvelope(activeEnvelope));
        });
    });
}

bool SaveSlotRuntime::TryApplyReconcileDecision(const SaveDecision& decision, const SaveEnvelopeV2* cloudEnvelope,
                                                const std::string& cloudStorageVersion, bool& uploadLocal) {
    // Reset before the attempt and set only by a decision that was carried out, so a failure never
    // asks for an upload.
    uploadLocal = false;
    return Attempt([&] {
        // The other conflicts are about invalid or foreign envelopes, which could not pass these checks.
        if (decision.action != SaveDecisionAction::Conflict ||
            SaveConflictAutoResolver::IsDivergenceReason(decision.reason)) {
            CheckEnvelope(activeEnvelope, activeSlot, false);
            if (cloudEnvelope) CheckEnvelope(*cloudEnvelope, activeSlot, false);
        }
        uploadLocal = Guarded("Reconcile decision could not be applied",
                              [&] { return ApplyDecision(decision, cloudEnvelope, cloudStorageVersion); });
    });
}

bool SaveSlotRuntime::TryAcknowledgeCloudWrite(const std::string& acknowledgedProgressVersion,
                                               const std::string& acknowledgedContentHash,
                                               const std::string& newCloudStorageVersion, bool& markedClean) {
    markedClean = false;
    return Attempt([&] {
        if (HasPendingConflict()) Fail("Cloud acknowledgment is locked while a V2 conflict is pending resolution.");
        if (newCloudStorageVersion.empty()) Fail("Cloud acknowledgment did not include a storage version.");
        CheckEnvelope(activeEnvelope, activeSlot, false);

        // The upload has happened whether or not this can be written down, so memory keeps it either way.
        activeEnvelope.baseCloudStorageVersion = newCloudStorageVersion;
        activeEnvelope.baseCloudContentHash = acknowledgedContentHash;
        activeEnvelope.lastCloudAckContentHash = acknowledgedContentHash;
        activeEnvelope.lastCloudAckProgressVersion = acknowledgedProgressVersion;
        // Play may have gone on during the upload. If version "7" is acknowledged while the active
        // envelope is already at "8", the base fields describe 7 and the envelope stays dirty, so
        // 8 still has to be uploaded.
        markedClean = activeEnvelope.progressVersion == acknowledgedProgressVersion &&
                      Text::EqualsIgnoreCase(activeEnvelope.contentHash, acknowledgedContentHash);
        activeEnvelope.dirty = !markedClean;
        Guarded("Cloud acknowledgment could not be persisted", [&] { Commit(activeEnvelope); });
    });
}

bool SaveSlotRuntime::TryMarkStillDirty() {
    return Attempt([&] {
        CheckEnvelope(activeEnvelope, activeSlot, false);
        // Changed as a copy, so the active envelope keeps its old state when the write fails.
        SaveEnvelopeV2 envelope = activeEnvelope;
        envelope.dirty = true;
        Guarded("Dirty state could not be persisted", [&] { Commit(std::move(envelope)); });
    });
}

bool SaveSlotRuntime::TryMarkMigrationPending() {
    return Attempt([&] {
        CheckEnvelope(activeEnvelope, activeSlot, false);
        // Without a cloud envelope both base fields become empty and the save is marked dirty. The
        // fields of the last acknowledgment stay as they are.
        Guarded("V2 migration state could not be persisted", [&] { RebaseLocal(nullptr, ""); });
    });
}

ProgressRecord SaveSlotRuntime::CreateFreshDataForOwner(const std::string& ownerUserId, bool isGuest,
                                                        const std::string& email) {
    ProgressRecord data;
    data.email = email;
    data.loggedIn = !ownerUserId.empty();
    data.isGuest = isGuest;
    // Both ids must equal the owner, as the owner checks compare them with the slot key.
    data.playerData.playerID = ownerUserId;
    data.profileData.playerID = ownerUserId;
    return data;
}

// Records the envelope as being the same as the cloud's copy. With hash H and version "12", both
// hash fields become H, the acknowledged version becomes "12" and dirty is cleared. The hash and
// version must therefore be final before the call.
void SaveSlotRuntime::PrepareAcknowledgedEnvelope(SaveEnvelopeV2& envelope, const std::string& cloudStorageVersion) {
    envelope.baseCloudStorageVersion = cloudStorageVersion;
    envelope.baseCloudContentHash = envelope.contentHash;
    envelope.lastCloudAckContentHash = envelope.contentHash;
    envelope.lastCloudAckProgressVersion = envelope.progressVersion;
    envelope.dirty = false;
}

// Each call clears the last error, so lastError and the flag describe the latest operation only,
// including a nested one. Exceptions other than SlotFailure go on to the caller. Nothing is rolled
// back, so an operation has to order its steps so that stopping midway is acceptable.
bool SaveSlotRuntime::Attempt(const std::function<void()>& operation) {
    lastError.clear();
    ownerMismatchBlocked = false;
    try {
        operation();
        return true;
    } catch (const SlotFailure& failure) {
        lastError = failure.detail;
        ownerMismatchBlocked = failure.ownerMismatch;
        return false;
    }
}

// The slot is a parameter because a loaded envelope is checked before its slot becomes the active
// one. The session id is asked for anew on each call, since it can change between operations.
void SaveSlotRuntime::CheckEnvelope(const SaveEnvelopeV2& envelope, const SaveSlotPaths& slot,
                                    bool allowProvisional) const {
    std::string reason;
    if (!SaveOwnerGuard::TryValidateEnvelope(envelope, slot.SlotKey, sessionUserIdProvider(), reason,
                                             allowProvisional)) {
        FailOwnerMismatch(reason);
    }
}

void SaveSlotRuntime::CheckRecord(const ProgressRecord& data) const {
    std::string reason;
    if (!SaveOwnerGuard::TryValidateDataForSlot(data, activeSlot.SlotKey, sessionUserIdProvider(), reason)) {
        FailOwnerMismatch(reason);
    }
}

void SaveSlotRuntime::CheckActiveAccountOwner(const std::string& userId) const {
    // The migration name is kept in an account's registry row, so a provisional slot is refused.
    // The id must also match both the open slot and the session.
    if (SaveOwnerGuard::IsProvisionalSlot(activeSlot.SlotKey) || userId != activeSlot.SlotKey ||
        userId != sessionUserIdProvider()) {
        FailOwnerMismatch("display-name migration does not match the active account slot");
    }
    CheckEnvelope(activeEnvelope, activeSlot, false);
    CheckRecord(*currentData);
}

void SaveSlotRuntime::OpenProvisional(bool resetExisting) {
    const SaveSlotPaths slot = store.Paths().ForProvisionalId(provisionalId);
    if (resetExisting)
        Guarded("Provisional slot could not be reset", [&] { store.DeleteProvisionalSlot(provisionalId); });
    SaveSlotLoadResult result = store.LoadProvisional(provisionalId);
    // Only a missing slot is created. One that is there but broken yields no envelope and ends in
    // a failure, so it is not overwritten with a fresh save.
    if (result.Status == SaveSlotLoadStatus::NotFound) {
        result = Guarded("Provisional slot could not be created",
                         [&] { return CreateSlot(slot, AccountKind::kProvisional, ""); });
    }
    SaveEnvelopeV2 envelope = TakeEnvelope(std::move(result), "Provisional slot blocked");
    CheckEnvelope(envelope, slot, true);
    Guarded("Provisional slot could not be applied", [&] { Activate(slot, std::move(envelope), ""); });
    // Set last, whatever the save says: CreateSlot passes the slot key as owner, so a fresh record
    // starts out as logged in.
    currentData->isGuest = true;
    currentData->loggedIn = false;
    pendingConflictStatePath.clear();
}

void SaveSlotRuntime::OpenAccount(const SaveSlotPaths& slot, std::optional<bool> isGuest, const std::string& localEmail,
                                  bool requireFresh) {
    const std::string& userId = slot.SlotKey;
    const std::string kind =
        AccountSaveSlotStore::NormalizeAccountKind(isGuest, store.Registry().ResolveAccountKind(userId));
    SaveSlotLoadResult result;
    // When a fresh slot is required nothing is loaded, and the result keeps its default NotFound.
    // That leads to CreateSlot, which writes a new envelope to the slot even if it already has
    // one.
    if (!requireFresh) {
        const auto loadLegacy = [&] { return SaveSystem::LoadUnscopedForAdoption(storageRoot); };
        result = store.LoadOrAdoptAccount(userId, kind, localEmail, loadLegacy);
    }
    // If the legacy save belongs to another account, this one starts with a new slot. Corrupt and
    // Failed are not included, so they block the switch and no fresh save hides the trouble.
    if (result.Status == SaveSlotLoadStatus::NotFound || result.Status == SaveSlotLoadStatus::IdentityMismatch) {
        result = Guarded("Account slot could not be created", [&] { return CreateSlot(slot, kind, localEmail); });
    }
    SaveEnvelopeV2 envelope = TakeEnvelope(std::move(result), "Account slot blocked");
    CheckEnvelope(envelope, slot, false);

    // Worked out before Activate, which makes this slot the active one. A pending conflict belongs
    // to its slot, so it survives reopening the same slot and is dropped on a change.
    const bool sameSlot = userId == activeSlot.SlotKey;
    Guarded("Account slot could not be applied", [&] {
        Activate(slot, std::move(envelope),
                 localEmail.empty() ? store.Registry().ResolveLocalEmail(userId) : localEmail);
    });
    if (!sameSlot) pendingConflictStatePath.clear();
}

SaveSlotLoadResult SaveSlotRuntime::CreateSlot(const SaveSlotPaths& slot, const std::string& accountKind,
                                               const std::string& email) {
    const ProgressRecord fresh = CreateFreshDataForOwner(slot.SlotKey, accountKind == AccountKind::kGuest, email);
    SaveEnvelopeV2 envelope = store.CreateEnvelope(fresh, slot.SlotKey, accountKind);
    store.SaveEnvelope(slot, envelope, email);
    // Loaded back instead of returned directly, so a new slot goes through the same checks as an
    // existing one.
    return store.LoadSlot(slot);
}

SaveSlotRuntime::Record SaveSlotRuntime::ToRecord(const SaveEnvelopeV2& envelope, const std::string& email) const {
    Record data = std::make_shared<ProgressRecord>(SaveProgressMapper::ToData(envelope, email));
    // Applied after the mapping, so this device's quality levels replace those in the record.
    store.DeviceSettings().Apply(*data);
    return data;
}

void SaveSlotRuntime::Activate(const SaveSlotPaths& slot, SaveEnvelopeV2 envelope, const std::string& email) {
    // The mapping comes first because it can throw, and then the record, slot and envelope all
    // remain the old ones. The record is a new object, so holders of the previous pointer do not
    // see the change.
    currentData = ToRecord(envelope, email);
    activeSlot = slot;
    activeEnvelope = std::move(envelope);
}

// Builds the next envelope from the record and the active envelope, writes it and then makes both
// current. With detectProgressMutation, a changed content hash also raises the progress version
// and marks the save dirty.
void SaveSlotRuntime::SaveRecord(const Record& data, bool detectProgressMutation) {
    CheckRecord(*data);
    Guarded("Account slot save failed", [&] {
        const bool provisional = SaveOwnerGuard::IsProvisionalSlot(activeSlot.SlotKey);
        const char* kind = provisional ? AccountKind::kProvisional : AccountKind::Of(data->isGuest);
        SaveEnvelopeV2 envelope = store.CreateEnvelope(*data, activeSlot.SlotKey, kind, &activeEnvelope);
        // With the active envelope at "41", a different hash gives 42 in both record and envelope,
        // and an equal hash changes nothing. The number comes from the active envelope, not from
        // the record, so a retry after a failed write gives 42 again and not 43.
        const auto countChange = [&](SaveEnvelopeV2& hashed) {
            if (Text::EqualsIgnoreCase(hashed.contentHash, activeEnvelope.contentHash)) return;
            data->playerData.progressVersion = NextProgressVersion(activeEnvelope);
            hashed.progressVersion = std::to_string(data->playerData.progressVersion);
            hashed.dirty = true;
        };
        store.SaveEnvelope(activeSlot, envelope, data->email,
                           detectProgressMutation ? countChange : AccountSaveSlotStore::Stamped());
        activeEnvelope = std::move(envelope);
        currentData = data;
    });
    // The slot is already saved at this point, so trouble with the device settings is logged and
    // does not fail the save.
    try {
        store.DeviceSettings().Save(*data);
    } catch (const std::exception& error) {
        Log::Warning("[SaveIntegrity] Device settings save failed: {}", error.what());
    }
}

// Writes first and replaces the active envelope only on success. SaveEnvelope stamps the local
// copy, so memory ends up with exactly what was written. The progress version is not raised here.
void SaveSlotRuntime::Commit(SaveEnvelopeV2 envelope) {
    store.SaveEnvelope(activeSlot, envelope, currentData->email);
    activeEnvelope = std::move(envelope);
}

// The result tells the caller whether to upload the local save: true for Upload and for a conflict
// that the local side wins, otherwise false.
bool SaveSlotRuntime::ApplyDecision(const SaveDecision& decision, const SaveEnvelopeV2* cloud,
                                    const std::string& version) {
    switch (decision.action) {
        case SaveDecisionAction::Apply:
            if (!cloud) Fail("Cloud apply decision has no cloud envelope.");
            AdoptCloud(*cloud, version);
            return false;
        case SaveDecisionAction::Keep:
        case SaveDecisionAction::NoOp:
            // Without a cloud envelope there is no base to record, so nothing is written.
            if (cloud) KeepLocal(*cloud, version);
            return false;
        case SaveDecisionAction::Upload: RebaseLocal(cloud, version); return true;
        case SaveDecisionAction::Conflict: return ResolveConflict(decision, cloud, version);
    }
    // Reached only by a value outside the enum's cases, as each case returns or fails.
    Fail("Unknown reconcile decision action.");
}

bool SaveSlotRuntime::ResolveConflict(const SaveDecision& decision, const SaveEnvelopeV2* cloud,
                                      const std::string& version) {
    if (!cloud || !decision.archiveLocal || !decision.archiveCloud ||
        decision.displayPreference != SaveConflictDisplayPreference::Cloud) {
        Fail("Conflict decision is missing its archive/display contract.");
    }
    // Both envelopes go to the archive before one of them can be replaced below, so the losing
    // side is not lost.
    const SaveConflictArchiveResult archive =
        SaveConflictArchiveWriter::ArchiveConflictPair(activeSlot, activeEnvelope, *cloud, decision.reason);

    if (SaveConflictAutoResolver::IsDivergenceReason(decision.reason)) {
        const bool cloudWins =
            SaveConflictAutoResolver::Decide(activeEnvelope.progress, cloud->progress) == SaveConflictWinner::Cloud;
        // Logged before the winner is applied, because AdoptCloud replaces the active envelope
        // whose figures are printed.
        LogAutoResolution(decision.reason, cloudWins, activeEnvelope.progress, cloud->progress);
        if (cloudWins) {
            AdoptCloud(*cloud, version);
        } else {
            RebaseLocal(cloud, version);
        }
        return !cloudWins;
    }

    std::string refusal;
    // TryApplyReconcileDecision skips its envelope checks for these reasons, so the cloud copy has
    // to prove here that it is valid and belongs to this slot and session.
    if (SaveValidator::Validate(*cloud).IsValid() &&
        SaveOwnerGuard::TryValidateEnvelope(*cloud, activeSlot.SlotKey, sessionUserIdProvider(), refusal)) {
        AdoptCloud(*cloud, version);
        Log::Info("[SaveIntegrity] INTEGRITY-CONFLICT resolved=cloud-adopted reason={}", decision.reason);
    } else {
        // Neither side is changed. The path marks the conflict as pending, and the false below
        // means that the local save is not offered for upload.
        pendingConflictStatePath = archive.StatePath;
        Log::Error("[SaveIntegrity] INTEGRITY-CONFLICT resolved=local-kept-uploads-locked reason={} archive={}",
                   decision.reason, archive.StatePath.string());
    }
    return false;
}

void SaveSlotRuntime::AdoptCloud(SaveEnvelopeV2 cloud, const std::string& version) {
    PrepareAcknowledgedEnvelope(cloud, version);
    // Mapped before it is written: a copy that cannot be loaded must not replace the good save.
    Record data = ToRecord(cloud, currentData->email);
    // Commit still takes the address from the old record, so currentData is exchanged only
    // afterwards. If the write fails, both record and envelope stay local.
    Commit(std::move(cloud));
    currentData = std::move(data);
    pendingConflictStatePath.clear();
}

void SaveSlotRuntime::KeepLocal(const SaveEnvelopeV2& cloud, const std::string& version) {
    SaveEnvelopeV2 envelope = activeEnvelope;
    PrepareAcknowledgedEnvelope(envelope, version);
    // The base is what the cloud holds, which need not be the local content. With local hash A and
    // cloud hash B, the base becomes B, the last acknowledged hash stays A, and the save is clean.
    envelope.baseCloudContentHash = cloud.contentHash;
    Commit(std::move(envelope));
}

// Keeps the local progress but bases it on the given cloud version, so that the coming upload
// counts as that version's successor. It stays dirty until TryAcknowledgeCloudWrite confirms the
// same version and hash.
void SaveSlotRuntime::RebaseLocal(const SaveEnvelopeV2* cloud, const std::string& version) {
    SaveEnvelopeV2 envelope = activeEnvelope;
    envelope.baseCloudStorageVersion = version;
    envelope.baseCloudContentHash = cloud ? cloud->contentHash : "";
    envelope.dirty = true;
    Commit(std::move(envelope));
}
