/*
 * Keeps the account rows and the claim on the legacy save in one JSON file that is read again for
 * each call and rewritten whole on a change. Public calls take registryLock, get a private copy
 * through Load, change it and hand it to Save, so a failed write leaves no stale state in memory.
 * ReadRegistry is both the reader and the verifier of what is written. Load and Save take no lock
 * themselves, and the mutex is not recursive, so they must not call back into the public methods.
 */
#include "game/playerdata/slots/AccountSlotRegistry.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/platform/Files.h"
#include "game/playerdata/json/RecordJson.h"
#include "game/playerdata/slots/SaveAtomicFile.h"

// One account's row, keyed by userId. An empty string means that the value is not known.
struct AccountSlotRecord {
    std::string userId;
    std::string accountKind;
    std::string localEmail;
    std::string legacyNameMigratedFor;

    // Lets RecordSlot tell whether an update changed anything. A new member joins the comparison
    // by itself, but is not stored until Fields names it too.
    bool operator==(const AccountSlotRecord&) const = default;

    static void Fields(auto& self, auto&& field) {
        field("userId", self.userId);
        field("accountKind", self.accountKind);
        field("localEmail", self.localEmail);
        field("legacyNameMigratedFor", self.legacyNameMigratedFor);
    }
};

// The whole content of the file. The legacy claim stands beside the rows because there is one for
// the device, not one for each account.
struct AccountSlotRegistryData {
    static constexpr const char* AdoptionInProgress = "in-progress";
    static constexpr const char* AdoptionComplete = "complete";

    int schemaVersion = 1;
    // Empty until an account claims the legacy save, then in-progress, then complete. No method
    // here leads back.
    std::string legacyAdoptionState;
    std::string legacyAdoptionUserId;
    std::string legacySourceHash;
    std::vector<AccountSlotRecord> slots;

    // The pointer leads into slots, so adding, erasing or sorting rows makes it unusable. It is
    // null for an unknown user.
    AccountSlotRecord* Find(const std::string& userId) {
        const auto row = std::ranges::find(slots, userId, &AccountSlotRecord::userId);
        return row != slots.end() ? &*row : nullptr;
    }

    // True for the unfinished claim of this very user on this very source. The hash is compared
    // without regard to case, so "ab12" matches "AB12", while the user id must match exactly. A
    // completed claim no longer counts.
    bool IsAdopting(const std::string& userId, const std::string& sourceHash) const {
        return legacyAdoptionState == AdoptionInProgress && legacyAdoptionUserId == userId &&
               Text::EqualsIgnoreCase(legacySourceHash, sourceHash);
    }

    static void Fields(auto& self, auto&& field) {
        field("schemaVersion", self.schemaVersion);
        field("legacyAdoptionState", self.legacyAdoptionState);
        field("legacyAdoptionUserId", self.legacyAdoptionUserId);
        field("legacySourceHash", self.legacySourceHash);
        field("slots", self.slots);
    }
};

namespace {

using Data = AccountSlotRegistryData;

// Throws unless the file holds a registry of schema 1 with a known adoption state. Save passes it
// as the verifier, so what is written must satisfy the same rules as what is read.
Data ReadRegistry(const files::Path& file) {
    const SaveValue json = SaveJson::Parse(files::Read(file));
    const SaveValue* rows = json.Find("slots");
    // A null document or an explicit null for slots is refused here, before the conversion.
    // Otherwise defaults could pass for a valid empty registry, and the next save would drop the
    // known rows.
    const bool missing = json.IsNull() || (rows && rows->IsNull());
    const Data data = missing ? Data() : RecordJson::FromValue<Data>(json);
    if (missing || data.schemaVersion != 1) throw InvalidDataError("Account slot registry is invalid.");

    const std::string& state = data.legacyAdoptionState;
    if (!state.empty() && state != Data::AdoptionInProgress && state != Data::AdoptionComplete) {
        throw InvalidDataError("Account slot registry adoption state is invalid.");
    }
    return data;
}

}  // namespace

AccountSlotRegistry::AccountSlotRegistry(const std::filesystem::path& saveSlotsRoot)
    : path(saveSlotsRoot / "AccountSlots.json"),
      tempPath(saveSlotsRoot / "Temp" / "AccountSlots.tmp"),
      backupPath(saveSlotsRoot / "Backups" / "AccountSlots.backup.json") {}

std::string AccountSlotRegistry::ResolveAccountKind(const std::string& userId) const {
    return LoadRow(userId).accountKind;
}

std::string AccountSlotRegistry::ResolveLocalEmail(const std::string& userId) const {
    return LoadRow(userId).localEmail;
}

std::string AccountSlotRegistry::ResolveLegacyDisplayNameMigratedFor(const std::string& userId) const {
    return LoadRow(userId).legacyNameMigratedFor;
}

void AccountSlotRegistry::RecordSlot(const std::string& userId, const std::string& accountKind,
                                     const std::string& localEmail) {
    const std::scoped_lock lock(registryLock);
    Data data = Load();
    AccountSlotRecord* row = data.Find(userId);
    const bool known = row != nullptr;
    // A new row is saved even when both kind and address are empty, because known stays false and
    // the early return is skipped.
    if (!known) row = &data.slots.emplace_back(AccountSlotRecord{userId});
    const AccountSlotRecord before = *row;
    if (!accountKind.empty()) row->accountKind = accountKind;
    if (!localEmail.empty()) row->localEmail = localEmail;
    // Every slot save records its row, and almost always the same one: rewriting it would only cost the click.
    if (known && *row == before) return;
    // Sorting by id keeps the order in the file independent of the order in which accounts were
    // first seen. It moves rows, so row must not be used afterwards.
    std::ranges::stable_sort(data.slots, Text::Utf16Less, &AccountSlotRecord::userId);
    Save(data);
}

void AccountSlotRegistry::RemoveSlot(const std::string& userId) {
    const std::scoped_lock lock(registryLock);
    Data data = Load();
    std::erase_if(data.slots, [&](const AccountSlotRecord& row) { return row.userId == userId; });
    // The first save moves the registry that still has the row into the backup. The second moves
    // the one without it there, so both files end up without the row.
    Save(data);
    Save(data);  // Pushes the old content out of the backup.
}

void AccountSlotRegistry::SetLegacyDisplayNameMigratedFor(const std::string& userId, const std::string& playerName) {
    const std::scoped_lock lock(registryLock);
    Data data = Load();
    AccountSlotRecord* row = data.Find(userId);
    if (!row) throw InvalidDataError("Account slot metadata is missing.");
    if (row->legacyNameMigratedFor == playerName) return;
    row->legacyNameMigratedFor = playerName;
    Save(data);
}

// Suppose user A claims hash h1. A asking again with h1 gets true without a write, and A with
// another hash or user B gets false. Once the claim is complete, even A with h1 gets false.
bool AccountSlotRegistry::TryBeginLegacyAdoption(const std::string& userId, const std::string& sourceHash) {
    const std::scoped_lock lock(registryLock);
    Data data = Load();
    if (!data.legacyAdoptionState.empty()) return data.IsAdopting(userId, sourceHash);
    data.legacyAdoptionState = Data::AdoptionInProgress;
    data.legacyAdoptionUserId = userId;
    data.legacySourceHash = sourceHash;
    Save(data);
    return true;
}

void AccountSlotRegistry::CompleteLegacyAdoption(const std::string& userId, const std::string& sourceHash) {
    const std::scoped_lock lock(registryLock);
    Data data = Load();
    // The claim is read anew and must still be the caller's. A second completion throws as well,
    // since the state is then no longer in-progress.
    if (!data.IsAdopting(userId, sourceHash)) throw InvalidDataError("Legacy adoption registry ownership changed.");
    data.legacyAdoptionState = Data::AdoptionComplete;
    Save(data);
}

// The backup is the registry as it was before its last write: far better than a game that cannot start.
Data AccountSlotRegistry::Load() const {
    // A missing file is an empty registry, the state before the first save. The backup is not
    // consulted in this case.
    if (!files::Exists(path)) return Data();
    // Trouble with the storage is no sign of a broken file: it goes to the caller as it is.
    try {
        return ReadRegistry(path);
    } catch (const FileError&) {
        throw;
    } catch (const std::exception& error) {
        Log::Warning("[AccountSlots] {} is unreadable ({}); it is set aside and its backup is used.",
                     path.filename().string(), error.what());
    }
    std::optional<Data> backup;
    try {
        if (files::Exists(backupPath)) backup = ReadRegistry(backupPath);
    } catch (const FileError&) {
        throw;
    } catch (const std::exception& error) {
        Log::Warning("[AccountSlots] Its backup is unreadable too: {}", error.what());
    }
    // The backup is read before anything is moved. When both files are broken, the call throws and
    // leaves them where they are.
    if (!backup) throw InvalidDataError(fmt::format("{} and its backup are unreadable.", path.string()));
    // Although Load is const, it repairs the disk here: the broken file is kept aside and the
    // backup's content takes its place, so the next call reads a good main file.
    files::SetAside(path);
    files::WriteAtomically(path, files::Read(backupPath));
    return *backup;
}

// Returns a copy, as the data it was found in ends with this call. Reading needs the lock too,
// because Load may repair the file.
AccountSlotRecord AccountSlotRegistry::LoadRow(const std::string& userId) const {
    const std::scoped_lock lock(registryLock);
    Data data = Load();
    const AccountSlotRecord* row = data.Find(userId);
    return row ? *row : AccountSlotRecord();
}

void AccountSlotRegistry::Save(const Data& data) {
    SaveAtomicFile::WriteVerified(path, tempPath, backupPath, RecordJson::Write(data), ReadRegistry);
}
