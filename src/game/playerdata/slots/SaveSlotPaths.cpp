/*
 * Derives the folder and file paths of a slot from its owner's id, after checking that the id can
 * serve as a single folder name. The code builds paths only and creates nothing on disk.
 */
#include "game/playerdata/slots/SaveSlotPaths.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Text.h"
#include "game/playerdata/envelope/SaveOwnerGuard.h"

// Members are initialised in the order of their declaration, so each path may build on earlier
// ones. The root uses the member SlotKey, because the parameter has already been moved from.
SaveSlotPaths::SaveSlotPaths(const std::filesystem::path& saveSlotsRoot, std::string slotKey)
    : SlotKey(std::move(slotKey)),
      RootDirectory(saveSlotsRoot / SlotKey),
      MainPath(RootDirectory / "Data.v2"),
      BackupDirectory(RootDirectory / "Backups"),
      BackupPath(BackupDirectory / "Data.backup.v2"),
      TempDirectory(RootDirectory / "Temp"),
      TempPath(TempDirectory / "Data.tmp.v2"),
      CorruptDirectory(RootDirectory / "Corrupt"),
      ConflictDirectory(RootDirectory / "Conflicts") {}

SaveSlotPathResolver::SaveSlotPathResolver(const std::filesystem::path& storageRoot) {
    if (Text::IsBlank(storageRoot.string())) throw std::invalid_argument("Storage root is required.");
    // Made absolute once, so a later change of the working directory does not move the slots.
    root = absolute(storageRoot) / "SaveSlots";
}

SaveSlotPaths SaveSlotPathResolver::ForUserId(const std::string& userId) const {
    ValidateSlotKey(userId);
    return {root, userId};
}

SaveSlotPaths SaveSlotPathResolver::ForProvisionalId(const std::string& provisionalId) const {
    ValidateSlotKey(provisionalId);
    return {root, std::string(SaveOwnerGuard::kProvisionalPrefix) + provisionalId};
}

// Allows ASCII letters, digits, '-' and '_'. So "user-1_B" passes, while "../x" fails at its first
// dot.
void SaveSlotPathResolver::ValidateSlotKey(std::string_view value) {
    const auto isSafe = [](unsigned char c) { return (c < 0x80 && Text::IsLetterOrDigit(c)) || c == '-' || c == '_'; };
    if (Text::IsBlank(value)) throw std::invalid_argument("Slot identity is required.");
    if (!std::ranges::all_of(value, isSafe)) throw std::invalid_argument("Slot identity contains an unsafe character.");
}
