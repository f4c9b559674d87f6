#pragma once

#include <filesystem>
#include <optional>

#include "game/playerdata/records/ProgressRecord.h"
#include "game/playerdata/slots/SaveSlotLoadStatus.h"

struct UnscopedSaveLoadResult {
    SaveSlotLoadStatus Status = SaveSlotLoadStatus::NotFound;
    std::optional<ProgressRecord> Data;
    std::filesystem::path SourcePath;
    std::string Detail;

    bool HasData() const { return Data.has_value(); }
};

/// Reads the saves of the versions before slots, when one file served the whole installation. It never writes.
/// The records it gives are migrated: the one plate choice of an old save has been copied to each car.
namespace SaveSystem {

/// Tries Data.json and its backup, and Data.data only when there is neither. A bad file is reported in the result.
UnscopedSaveLoadResult LoadUnscopedForAdoption(const std::filesystem::path& folder);

/// The rest throw on any failure. `path` only names the file in errors.
ProgressRecord ParseContainer(std::string_view containerJson, const std::filesystem::path& path);
ProgressRecord ParseBinary(std::string_view bytes);
/// The JSON of a `PlayerData` alone, as the old cloud object holds it.
PlayerData ParsePlayerData(std::string_view json);

/// From Base64 text to the container's JSON, under the `legacySaveKey` setting.
std::string Decrypt(std::string_view encryptedText);

}  // namespace SaveSystem
