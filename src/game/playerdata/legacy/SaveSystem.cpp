/*
 * Finds an old save in a folder and turns it into a ProgressRecord. The JSON files are decrypted
 * and unpacked from a container whose hash must match, while the binary file is parsed into a
 * graph and reshaped to look like that JSON. Both paths meet in ToRecord, which needs the raw
 * value as well as the record it yields, because the migration depends on which members were
 * absent. The parsers throw, and the folder loader turns what they throw into a result with the
 * status Corrupt.
 */
#include "game/playerdata/legacy/SaveSystem.h"

#include "engine/core/Crypto.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "game/playerdata/envelope/SaveProgressMapper.h"
#include "game/playerdata/json/RecordJson.h"
#include "game/playerdata/legacy/NrbfGraph.h"
#include "game/playerdata/legacy/NrbfToValue.h"
#include "game/playerdata/slots/SaveAtomicFile.h"

namespace SaveSystem {
namespace {

using enum SaveSlotLoadStatus;

// `data` is itself JSON, stored as a string inside the container's JSON, so a save is parsed
// twice.
struct SaveContainer {
    std::string hash;
    std::string data;

    static void Fields(auto& self, auto&& field) {
        field("hash", self.hash);
        field("data", self.data);
    }
};

// A null `object` lacks everything, so the result of Find can be passed in unchecked. A member
// that is present but null counts as missing too.
bool Lacks(const SaveValue* object, std::string_view name) {
    const SaveValue* member = object ? object->Find(name) : nullptr;
    return !member || member->IsNull();
}

/// Only here can it be seen that the per-car plates are missing: in a record they are merely empty.
void MigratePerCarPlates(const SaveValue* source, PlayerData& player) {
    // A "carsPlates" that is present but empty counts as the newer shape and is left alone.
    if (!Lacks(source, "carsPlates")) return;
    for (int car : SaveProgressMapper::NormalizeSet(player.unlockedCars)) {
        player.carsPlates.cars.push_back({car, player.currentPlate, player.isEmptyPlate});
    }
}

ProgressRecord ToRecord(const SaveValue& value) {
    auto record = RecordJson::FromValue<ProgressRecord>(value, RecordJson::Mode::Legacy);
    MigratePerCarPlates(value.Find("playerData"), record.playerData);
    // Fills in the profile's name from the player data when the whole profile, or just its name,
    // is missing or null.
    if (Lacks(value.Find("profileData"), "playerName")) record.profileData.playerName = record.playerData.playerName;
    return record;
}

ProgressRecord ReadFromFile(const files::Path& path) {
    return ParseContainer(Decrypt(SaveAtomicFile::ReadPatiently(path)), path);
}

ProgressRecord ReadLegacyBinary(const files::Path& path) {
    return ParseBinary(SaveAtomicFile::ReadPatiently(path));
}

UnscopedSaveLoadResult Load(ProgressRecord (*read)(const files::Path&), const files::Path& path,
                            SaveSlotLoadStatus status, const std::string& detail) {
    try {
        // `status` and `detail` describe success only. On failure the message of the exception
        // takes the place of `detail`, and the result has no data.
        return {status, read(path), path, detail};
    } catch (const std::exception& error) {
        return {Corrupt, {}, path, error.what()};
    }
}

}  // namespace

UnscopedSaveLoadResult LoadUnscopedForAdoption(const files::Path& folder) {
    const files::Path savePath = folder / "Data.json";
    const files::Path backupPath = folder / "Data.backup.json";
    const files::Path legacyPath = folder / "Data.data";
    if (files::Exists(savePath)) {
        UnscopedSaveLoadResult main = Load(ReadFromFile, savePath, Valid, "Legacy Data.json loaded read-only.");
        // The backup is opened only after Data.json has failed. If there is none, the failed
        // result itself is returned, and Data.data is not tried.
        if (main.HasData() || !files::Exists(backupPath)) return main;
        UnscopedSaveLoadResult backup = Load(ReadFromFile, backupPath, Recovered,
                                             "Legacy backup loaded read-only after Data.json failed: " + main.Detail);
        if (backup.HasData()) return backup;
        // When both fail, the result names the main file and carries both messages.
        return {Corrupt, {}, savePath, main.Detail + " Backup failed: " + backup.Detail};
    }
    if (files::Exists(backupPath)) {
        return Load(ReadFromFile, backupPath, Recovered, "Legacy backup loaded read-only; Data.json is missing.");
    }
    if (files::Exists(legacyPath)) {
        return Load(ReadLegacyBinary, legacyPath, Recovered, "Legacy binary Data.data loaded read-only.");
    }
    return {NotFound, {}, savePath, "No legacy unscoped save exists."};
}

ProgressRecord ParseContainer(std::string_view containerJson, const files::Path& path) {
    const SaveValue root = SaveJson::Parse(containerJson);
    if (root.IsNull()) throw InvalidDataError("SaveContainer is null. Path: " + path.string());
    const auto container = RecordJson::FromValue<SaveContainer>(root);
    // The hash covers the exact characters of `data` once the outer JSON is decoded, so it must be
    // checked on that string and not on a rewritten form. The comparison is exact, so the case of
    // the hex digits counts.
    if (Crypto::Sha256Hex(container.data) != container.hash) {
        throw InvalidDataError("Hash mismatch — data may be corrupted or tampered. Path: " + path.string());
    }
    const SaveValue data = SaveJson::Parse(container.data);
    if (data.IsNull()) throw InvalidDataError("Failed to deserialize data to DATA. Path: " + path.string());
    return ToRecord(data);
}

ProgressRecord ParseBinary(std::string_view bytes) {
    // The binary format has neither the encryption nor the hash of the container, so the bytes go
    // straight to the parser.
    return ToRecord(NrbfToValue(NrbfGraph::Parse(bytes)));
}

PlayerData ParsePlayerData(std::string_view json) {
    const SaveValue value = SaveJson::Parse(json);
    auto player = RecordJson::FromValue<PlayerData>(value, RecordJson::Mode::Legacy);
    // Here the player data is the whole document, so the root itself is searched for "carsPlates".
    MigratePerCarPlates(&value, player);
    return player;
}

std::string Decrypt(std::string_view encryptedText) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // The mark is not part of the Base64 text and has to go before decoding.
    if (encryptedText.starts_with(kByteOrderMark)) encryptedText.remove_prefix(kByteOrderMark.size());
    const std::string& key = Settings::Current().legacySaveKey;
    // The size is counted in bytes, and it is checked before any decoding, so a wrong setting is
    // reported as such and not as a damaged save.
    if (key.size() != Crypto::kAesKeySize) throw InvalidDataError("The setting legacySaveKey must have 32 characters.");
    const std::optional<std::string> bytes = Crypto::FromBase64(encryptedText);
    if (!bytes) throw InvalidDataError("The legacy save is not Base64.");
    std::optional<std::string> plain = Crypto::DecryptAesCbc(key, *bytes);
    if (!plain) throw InvalidDataError("The legacy save cannot be decrypted.");
    // `*plain` is not a plain local name, so without the move the return would copy the text.
    return std::move(*plain);
}

}  // namespace SaveSystem
