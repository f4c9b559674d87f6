#pragma once

#include "game/playerdata/slots/SaveSlotPaths.h"

struct SaveEnvelopeV2;

struct SaveConflictArchiveResult {
    std::filesystem::path LocalArchivePath;
    std::filesystem::path CloudArchivePath;
    std::filesystem::path StatePath;
};

/// Files away what would otherwise be lost: both sides of a conflict, and slot files that cannot be read.
namespace SaveConflictArchiveWriter {

/// Leaves a verified copy in the slot's Conflicts folder, or throws.
std::filesystem::path ArchiveEnvelope(const SaveSlotPaths& slot, const SaveEnvelopeV2& envelope,
                                      const std::string& reason);

/// Archives both, and names the archives in PendingConflict.json.
SaveConflictArchiveResult ArchiveConflictPair(const SaveSlotPaths& slot, const SaveEnvelopeV2& local,
                                              const SaveEnvelopeV2& cloud, const std::string& reason);

/// Moves a file to the slot's Corrupt folder. Never throws: the result is empty when that did not work.
std::filesystem::path ArchiveCorruptFile(const SaveSlotPaths& slot, const std::filesystem::path& source,
                                         const std::string& reason);

/// "20250309T140500123Z-reason-<random>.v2"
std::string BuildArchiveName(std::string_view reason, std::string_view extension);

}  // namespace SaveConflictArchiveWriter
