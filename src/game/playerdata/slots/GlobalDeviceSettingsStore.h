#pragma once

#include <filesystem>

struct ProgressRecord;

/// DeviceSettings.json: the two quality levels, which belong to the device and stay when the account changes.
class GlobalDeviceSettingsStore {
public:
    explicit GlobalDeviceSettingsStore(const std::filesystem::path& saveSlotsRoot);

    /// Leaves the record alone when the file is missing or unusable.
    void Apply(ProgressRecord& record) const;
    void Save(const ProgressRecord& record) const;

private:
    std::filesystem::path path;
    std::filesystem::path tempPath;
    std::filesystem::path backupPath;
};
