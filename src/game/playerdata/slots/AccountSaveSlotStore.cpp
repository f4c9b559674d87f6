/*
 * Loads, adopts, writes and deletes save slots on disk, and keeps a registry of them in step. A
 * load validates the main file and turns to the backup when the main one is missing or broken. An
 * account without a slot can take over an older unscoped save: it claims the save, writes the
 * slot, reads it back and only then completes the claim. Writes are given a byte comparison as
 * their check. The public operations share `storeLock` and call each other while holding it, so
 * the lock has to be recursive.
 */
#include "game/playerdata/slots/AccountSaveSlotStore.h"

#include "engine/core/Crypto.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/platform/Files.h"
#include "game/playerdata/InvalidDataError.h"
#include "game/playerdata/conflicts/SaveConflictArchiveWriter.h"
#include "game/playerdata/envelope/AccountKind.h"
#include "game/playerdata/envelope/SaveCanonicalizer.h"
#include "game/playerdata/envelope/SaveOwnerGuard.h"
#include "game/playerdata/envelope/SaveProgressMapper.h"
#include "game/playerdata/envelope/SaveValidator.h"
#include "game/playerdata/json/RecordJson.h"
#include "game/playerdata/slots/SaveAtomicFile.h"

namespace {

using enum SaveSlotLoadStatus;

SaveEnvelopeV2 ParseAndValidate(std::string_view json, const std::string& expectedOwner) {
    SaveEnvelopeV2 envelope = SaveCanonicalizer::DeserializeEnvelope(json);
    // The owner is compared first, so an intact save of another account is refused too, with a
    // message of its own.
    if (envelope.ownerUserId != expectedOwner) throw InvalidDataError("Slot owner does not match its directory.");
    const SaveValidationResult validation = SaveValidator::Validate(envelope);
    if (validation.IsValid()) return envelope;
    // The envelope is already rejected at this point. The hash test only picks the message, to
    // tell changed progress from other failures.
    if (!SaveCanonicalizer::ContentHashMatches(envelope)) {
        throw InvalidDataError("Slot content hash does not match progress.");
    }
    throw InvalidDataError("Slot validation failed: " + validation.ToString());
}

void RequireValid(const SaveValidationResult& validation) {
    if (!validation.IsValid()) throw InvalidDataError("Slot validation failed: " + validation.ToString());
}

SaveEnvelopeV2 ReadAndValidate(const files::Path& file, const std::string& expectedOwner) {
    return ParseAndValidate(SaveAtomicFile::ReadPatiently(file), expectedOwner);
}

/// Only lets through a file that holds exactly `json`, which the caller has made from an envelope that a later load
/// accepts: equal bytes need no second parse.
void WriteSlotFile(const SaveSlotPaths& slot, const files::Path& backup, const std::string& json) {
    const auto verify = [&](const files::Path& file) {
        if (files::Read(file) != json) throw InvalidDataError("Slot bytes changed during write verification.");
    };
    SaveAtomicFile::WriteVerified(slot.MainPath, slot.TempPath, backup, json, verify);
}

// An empty result means that there is no backup, and each caller then supplies its own status. A
// backup that exists but fails gives `Corrupt` instead.
std::optional<SaveSlotLoadResult> TryRecoverBackup(const SaveSlotPaths& slot, const std::string& mainFailure) {
    if (!files::Exists(slot.BackupPath)) return {};
    // Declared outside the `try` so that the handler can tell a failed read, which leaves it
    // empty, from a failed write.
    std::optional<SaveEnvelopeV2> envelope;
    try {
        envelope = ReadAndValidate(slot.BackupPath, slot.SlotKey);
        // Both callers get here only when no main file is in place. The backup path is withheld
        // from the writer, because that file is the source of this restore.
        WriteSlotFile(slot, {}, SaveCanonicalizer::SerializeEnvelope(*envelope));
        return {{Recovered, std::move(envelope), slot.MainPath, "Backup restored after: " + mainFailure}};
    } catch (const std::exception& error) {
        // A sound backup that could not be copied, as on a full disk, is the only save left: it stays.
        if (!envelope) SaveConflictArchiveWriter::ArchiveCorruptFile(slot, slot.BackupPath, "backup");
        return {{Corrupt, {}, slot.BackupPath, mainFailure + " Backup failed: " + error.what()}};
    }
}

SaveSlotLoadResult RecoverFromBrokenMain(const SaveSlotPaths& slot, const std::string& failure) {
    // The broken file has to be moved away first, since restoring the backup writes to the same
    // path. If it is still there afterwards, recovery stops rather than write over it.
    SaveConflictArchiveWriter::ArchiveCorruptFile(slot, slot.MainPath, "main");
    if (files::Exists(slot.MainPath)) {
        return {Corrupt, {}, slot.MainPath, failure + " Corrupt main could not be quarantined."};
    }
    return TryRecoverBackup(slot, failure).value_or(SaveSlotLoadResult{Corrupt, {}, slot.MainPath, failure});
}

std::string ComputeFileHash(const files::Path& file) {
    const std::optional<std::string> bytes = files::ReadIfPresent(file);
    if (!bytes) throw std::runtime_error("Legacy adoption source is missing.");
    return Crypto::Sha256Hex(*bytes);
}

// A hint that names a kind wins. With an empty or unknown hint, the guest flag of the old save
// decides.
std::string ResolveAccountKind(const std::string& hint, bool legacyWasGuest) {
    return !hint.empty() && hint != AccountKind::kUnknown ? hint : AccountKind::Of(legacyWasGuest);
}

}  // namespace

AccountSaveSlotStore::AccountSaveSlotStore(const std::filesystem::path& storageRoot, std::string installId)
    : installId(std::move(installId)),
      paths(storageRoot),
      registry(paths.SaveSlotsRoot()),
      settingsStore(paths.SaveSlotsRoot()) {
    // `this->` matters here: the plain name means the parameter, which has already been moved
    // from.
    if (!Guid::IsHex(this->installId)) throw std::invalid_argument("Install ID must be a 32-character GUID.");
}

SaveSlotLoadResult AccountSaveSlotStore::LoadSlot(const SaveSlotPaths& slot) {
    const std::scoped_lock lock(storeLock);
    files::CreateFolders(slot.TempDirectory);
    // No other write of this store can be running under the lock, so a temporary file found here
    // is left over from an interrupted one.
    SaveAtomicFile::TryDelete(slot.TempPath);
    // A missing main file still loads as `Recovered` if there is a good backup. Only when both are
    // missing is the status `NotFound`, which `LoadOrAdoptAccount` needs to go on to the old save.
    if (!files::Exists(slot.MainPath)) {
        return TryRecoverBackup(slot, "Main slot is missing.")
            .value_or(SaveSlotLoadResult{NotFound, {}, slot.MainPath, "Account slot does not exist."});
    }
    try {
        return {Valid, ReadAndValidate(slot.MainPath, slot.SlotKey), slot.MainPath, "Main slot loaded."};
    } catch (const std::exception& error) {
        return RecoverFromBrokenMain(slot, error.what());
    }
}

SaveSlotLoadResult AccountSaveSlotStore::LoadProvisional(const std::string& provisionalId) {
    return LoadSlot(paths.ForProvisionalId(provisionalId));
}

SaveSlotLoadResult AccountSaveSlotStore::LoadOrAdoptAccount(const std::string& userId,
                                                            const std::string& accountKindHint,
                                                            const std::string& localEmail,
                                                            const LegacyLoader& legacyLoader) {
    const std::scoped_lock lock(storeLock);
    const SaveSlotPaths slot = paths.ForUserId(userId);
    SaveSlotLoadResult result = LoadSlot(slot);
    // A `Corrupt` slot is returned as it is, so older progress never takes the place of a damaged
    // slot.
    if (result.Status != NotFound || !legacyLoader) return result;
    const UnscopedSaveLoadResult legacy = legacyLoader();
    if (legacy.Status == Corrupt) Log::Warning("[SaveIntegrity] The legacy save is unreadable: {}", legacy.Detail);
    if (!legacy.HasData()) return result;

    const std::string& legacyOwner = legacy.Data->playerData.playerID;
    // A save that names no owner passes this test, and the claim in the registry then decides
    // which account gets it.
    if (!legacyOwner.empty() && legacyOwner != userId) {
        return {IdentityMismatch, {}, legacy.SourcePath, "Legacy unscoped save belongs to a different backend user."};
    }
    const std::string sourceHash = ComputeFileHash(legacy.SourcePath);
    // The claim comes before the first write, and ties the user to the exact bytes of the source.
    // Claiming after the write would let two accounts each fill a slot from the same save.
    if (!registry.TryBeginLegacyAdoption(userId, sourceHash)) {
        return {NotFound, {}, slot.MainPath, "Legacy unscoped save was already claimed by another account slot."};
    }
    try {
        return Adopt(slot, *legacy.Data, ResolveAccountKind(accountKindHint, legacy.Data->isGuest), sourceHash,
                     localEmail);
    } catch (const std::exception& error) {
        // The claim stays, so this account resumes the adoption on its next attempt.
        return {Failed, {}, slot.MainPath, error.what()};
    }
}

SaveSlotLoadResult AccountSaveSlotStore::Adopt(const SaveSlotPaths& slot, const ProgressRecord& legacy,
                                               const std::string& accountKind, const std::string& sourceHash,
                                               const std::string& localEmail) {
    SaveEnvelopeV2 envelope = SaveProgressMapper::ToEnvelope(legacy, slot.SlotKey, accountKind, installId);
    // Added before the save, so that the slot file itself records which source it was made from.
    envelope.extensionData.push_back({"legacySourceHash", {sourceHash}});
    SaveEnvelope(slot, envelope, "");

    // Reads the slot back from disk by the normal load path and compares hashes with the envelope
    // just stamped. A mismatch throws before the claim is completed, and the caller turns that
    // into `Failed`.
    SaveSlotLoadResult reloaded = LoadSlot(slot);
    if (!reloaded.HasEnvelope() || !Text::EqualsIgnoreCase(reloaded.Envelope->contentHash, envelope.contentHash)) {
        throw InvalidDataError("Adopted slot failed post-promotion verification.");
    }
    registry.CompleteLegacyAdoption(slot.SlotKey, sourceHash);
    registry.RecordSlot(slot.SlotKey, accountKind, localEmail);
    return {AdoptedLegacy, std::move(reloaded.Envelope), slot.MainPath,
            "Legacy unscoped save adopted and verified; source left untouched."};
}

// Checks the owner before mapping. The result carries no content hash yet; `SaveEnvelope` stamps
// it when it writes.
SaveEnvelopeV2 AccountSaveSlotStore::CreateEnvelope(const ProgressRecord& data, const std::string& ownerUserId,
                                                    const std::string& accountKind,
                                                    const SaveEnvelopeV2* previous) const {
    SaveOwnerGuard::RequireDataMatchesSlot(data, ownerUserId);
    return SaveProgressMapper::ToUnhashedEnvelope(data, ownerUserId, accountKind, installId, previous);
}

void AccountSaveSlotStore::SaveEnvelope(const SaveSlotPaths& slot, SaveEnvelopeV2& envelope,
                                        const std::string& localEmail, const Stamped& stamped) {
    const std::scoped_lock lock(storeLock);
    SaveOwnerGuard::RequireEnvelopeMatchesSlot(envelope, slot.SlotKey);
    // Has to be set before the tree is built, as the file is written from the tree and not from
    // the envelope.
    envelope.lastWriterInstallId = installId;
    // One tree for the checks, the hash and the text; the progress in it is written once.
    SaveValue tree = RecordJson::ToValue(envelope);
    RequireValid(SaveValidator::ValidateBeforeHashing(tree, envelope));
    SaveCanonicalizer::StampContentHash(envelope, tree);
    // The callback sees the finished hash and may still change the envelope. The tree is older
    // than such changes, so it is refreshed and its bookkeeping checked again; without that they
    // would be missing from the file.
    if (stamped) {
        stamped(envelope);
        SaveCanonicalizer::RefreshBookkeeping(envelope, tree);
        RequireValid(SaveValidator::ValidateBookkeeping(tree, envelope));
    }
    WriteSlotFile(slot, slot.BackupPath, SaveCanonicalizer::SerializeCanonical(tree));
    // Comes last, so a failed check or write throws before the registry learns of the slot.
    registry.RecordSlot(slot.SlotKey, envelope.accountKind, localEmail);
}

void AccountSaveSlotStore::DeleteAccountSlot(const std::string& userId) {
    DeleteSlot(paths.ForUserId(userId));
}

void AccountSaveSlotStore::DeleteProvisionalSlot(const std::string& provisionalId) {
    DeleteSlot(paths.ForProvisionalId(provisionalId));
}

void AccountSaveSlotStore::DeleteSlot(const SaveSlotPaths& slot) {
    const std::scoped_lock lock(storeLock);
    // The files go before the registry entry. If the folder survives, the exception leaves the
    // entry in place, so the slot is still known and the deletion can be repeated.
    files::Remove(slot.RootDirectory);
    if (files::Exists(slot.RootDirectory)) throw std::runtime_error("Save slot directory could not be removed.");
    registry.RemoveSlot(slot.SlotKey);
    // Looks the slot up again to confirm the removal: a kind or an e-mail that is still found
    // means that the entry survived, although the files are gone by now.
    if (!registry.ResolveAccountKind(slot.SlotKey).empty() || !registry.ResolveLocalEmail(slot.SlotKey).empty()) {
        throw InvalidDataError("Save slot registry entry could not be removed.");
    }
}

// A definite guest flag overrides the known kind. Without one the known kind stays, and an empty
// one becomes `kUnknown`.
std::string AccountSaveSlotStore::NormalizeAccountKind(std::optional<bool> isGuest, const std::string& knownKind) {
    if (isGuest) return AccountKind::Of(*isGuest);
    return knownKind.empty() ? AccountKind::kUnknown : knownKind;
}
