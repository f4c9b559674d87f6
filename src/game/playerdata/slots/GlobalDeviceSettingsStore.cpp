/*
 * Carries the two quality levels between a progress record and a small JSON file of their own.
 * Apply overlays the stored levels on a record and falls back on the backup if the main file is
 * broken, while Save writes them through SaveAtomicFile when the text has changed. Unusable
 * content leaves Apply's record as it was, but a failed write in Save throws.
 */
#include "game/playerdata/slots/GlobalDeviceSettingsStore.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "game/playerdata/json/RecordJson.h"
#include "game/playerdata/records/ProgressRecord.h"
#include "game/playerdata/slots/SaveAtomicFile.h"

namespace {

// The defaults are what a new object is written with. Apply never puts them into a record by
// itself, as it copies levels only from a file that was read.
struct GlobalDeviceSettings {
    int schemaVersion = 1;
    int graphicsSettings = 1;
    int texturesSettings = 2;

    static void Fields(auto& self, auto&& field) {
        field("schemaVersion", self.schemaVersion);
        field("graphicsSettings", self.graphicsSettings);
        field("texturesSettings", self.texturesSettings);
    }
};

std::optional<GlobalDeviceSettings> TryRead(const files::Path& file) {
    try {
        const auto settings = RecordJson::Read<GlobalDeviceSettings>(files::Read(file));
        // Another schema counts as unusable, just like a file that cannot be parsed.
        return settings.schemaVersion == 1 ? std::optional(settings) : std::nullopt;
    } catch (const std::runtime_error&) {
        return {};
    }
}

/// Whether the file is there but holds no settings of ours. Trouble with the storage is no sign of that.
bool IsBroken(const files::Path& file) {
    try {
        const auto settings = RecordJson::Read<GlobalDeviceSettings>(files::Read(file));
        return settings.schemaVersion != 1;
    } catch (const FileError& error) {
        // A folder in the place of the file will not go away by itself, so it counts as broken.
        // Other storage errors may pass and must not cause the file to be set aside.
        return error.IsFolder();
    } catch (const std::runtime_error&) {
        return true;
    }
}

// TryRead reports failure by an empty result, while WriteVerified expects a verifier to throw.
void Verify(const files::Path& file) {
    if (!TryRead(file)) throw InvalidDataError("Device settings verification failed.");
}

}  // namespace

GlobalDeviceSettingsStore::GlobalDeviceSettingsStore(const std::filesystem::path& saveSlotsRoot)
    : path(saveSlotsRoot / "DeviceSettings.json"),
      tempPath(saveSlotsRoot / "Temp" / "DeviceSettings.tmp"),
      backupPath(saveSlotsRoot / "Backups" / "DeviceSettings.backup.json") {}

void GlobalDeviceSettingsStore::Apply(ProgressRecord& record) const {
    std::optional<GlobalDeviceSettings> settings = TryRead(path);
    if (!settings && IsBroken(path)) {
        settings = TryRead(backupPath);
        Log::Warning("[DeviceSettings] {} is unreadable; it is set aside, and {} are used.", path.filename().string(),
                     settings ? "the levels of its backup" : "the default levels");
        Log::Guard("DeviceSettings", [&] { files::SetAside(path); });
    }
    // Both levels are taken together or not at all, so the record never mixes stored and previous
    // values.
    if (!settings) return;
    record.graphicsSettings = settings->graphicsSettings;
    record.texturesSettings = settings->texturesSettings;
}

void GlobalDeviceSettingsStore::Save(const ProgressRecord& record) const {
    const GlobalDeviceSettings settings{.graphicsSettings = record.graphicsSettings,
                                        .texturesSettings = record.texturesSettings};
    const std::string json = RecordJson::Write(settings);
    // The levels seldom change, while the slot is saved on many clicks.
    if (files::ReadIfPresent(path) == json) return;
    SaveAtomicFile::WriteVerified(path, tempPath, backupPath, json, Verify);
}
