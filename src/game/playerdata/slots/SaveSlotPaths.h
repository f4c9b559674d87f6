#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// Where the files of one slot lie.
struct SaveSlotPaths {
    SaveSlotPaths(const std::filesystem::path& saveSlotsRoot, std::string slotKey);

    std::string SlotKey;
    std::filesystem::path RootDirectory;
    std::filesystem::path MainPath;
    std::filesystem::path BackupDirectory;
    std::filesystem::path BackupPath;
    std::filesystem::path TempDirectory;
    std::filesystem::path TempPath;
    std::filesystem::path CorruptDirectory;
    std::filesystem::path ConflictDirectory;
};

/// Turns owners into slot paths. An id that could lead out of the folder throws std::invalid_argument.
class SaveSlotPathResolver {
public:
    explicit SaveSlotPathResolver(const std::filesystem::path& storageRoot);

    const std::filesystem::path& SaveSlotsRoot() const { return root; }
    SaveSlotPaths ForUserId(const std::string& userId) const;
    SaveSlotPaths ForProvisionalId(const std::string& provisionalId) const;

    static void ValidateSlotKey(std::string_view value);

private:
    std::filesystem::path root;
};
