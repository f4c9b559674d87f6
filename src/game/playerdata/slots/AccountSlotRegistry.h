#pragma once

#include <filesystem>
#include <mutex>
#include <string>

struct AccountSlotRecord;
struct AccountSlotRegistryData;

/// AccountSlots.json: what this device knows about each account beside its save, and who adopted the legacy save.
/// Every call reads the file anew, and throws when it is unreadable.
class AccountSlotRegistry {
public:
    explicit AccountSlotRegistry(const std::filesystem::path& saveSlotsRoot);

    /// These are empty for an unknown user.
    std::string ResolveAccountKind(const std::string& userId) const;
    std::string ResolveLocalEmail(const std::string& userId) const;
    std::string ResolveLegacyDisplayNameMigratedFor(const std::string& userId) const;

    /// An empty kind or address leaves the stored one.
    void RecordSlot(const std::string& userId, const std::string& accountKind, const std::string& localEmail);
    /// Also takes the row out of the backup.
    void RemoveSlot(const std::string& userId);
    void SetLegacyDisplayNameMigratedFor(const std::string& userId, const std::string& playerName);

    /// Claims the legacy save, or resumes this user's unfinished claim on the same file.
    bool TryBeginLegacyAdoption(const std::string& userId, const std::string& sourceHash);
    void CompleteLegacyAdoption(const std::string& userId, const std::string& sourceHash);

private:
    AccountSlotRegistryData Load() const;
    AccountSlotRecord LoadRow(const std::string& userId) const;
    void Save(const AccountSlotRegistryData& data);

    std::filesystem::path path;
    std::filesystem::path tempPath;
    std::filesystem::path backupPath;
    mutable std::mutex registryLock;
};
