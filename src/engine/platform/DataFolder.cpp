/*
 * Chooses, locks and remembers the folder that the run keeps its data in. OpenDataFolder has to
 * run before DataFolder, which throws until then. What it opens is kept in openFolder, where the
 * held lock doubles as the sign that a folder is open. Settings and preferences are read only once
 * the lock is won, so a second game stops before it touches either.
 */
#include "engine/platform/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <memory>

#include <fmt/format.h>
#include <sys/file.h>

#include "engine/core/RunLocal.h"
#include "engine/platform/FileDescriptor.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"

namespace {

struct OpenFolder {
    std::filesystem::path path;
    std::unique_ptr<FileDescriptor> lock;
};

RunLocal<OpenFolder> openFolder;

/// The system drops the lock with the process, so a crash leaves no stale one.
std::unique_ptr<FileDescriptor> Lock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "lock";
    auto lock = std::make_unique<FileDescriptor>(file, O_RDWR | O_CREAT);
    // LOCK_NB makes a taken lock fail at once with EWOULDBLOCK instead of waiting for the other
    // game to end. Any other errno means trouble with the lock file itself.
    if (lock->IsOpen() && flock(lock->Number(), LOCK_EX | LOCK_NB) == 0) return lock;
    if (errno != EWOULDBLOCK) throw FileError("lock", file, errno);
    throw std::runtime_error(fmt::format(
        "Another game is already running on {}. Close it, or set XDG_DATA_HOME to another folder for a second player.",
        folder.string()));
}

}  // namespace

std::filesystem::path platform::DefaultDataFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // An empty variable counts as unset. With only HOME=/home/player set, the result is
    // /home/player/.local/share/skarvel.
    if (dataHome && *dataHome) return std::filesystem::path(dataHome) / "skarvel";
    const char* home = std::getenv("HOME");
    if (!home || !*home) throw std::runtime_error("There is no place for saves: set HOME or XDG_DATA_HOME.");
    return std::filesystem::path(home) / ".local/share/skarvel";
}

void platform::OpenDataFolder(const std::filesystem::path& folder) {
    // Made absolute so that a later change of the working directory does not change which folder
    // this means.
    const std::filesystem::path path = absolute(folder);
    files::CreateFolders(path);
    openFolder = {path, Lock(path)};
    Settings::Current() = Settings::Load(path / "settings.json");
    Preferences::Load(path / "preferences.json");
}

bool platform::IsDataFolderOpen() {
    return openFolder->lock != nullptr;
}

const std::filesystem::path& platform::DataFolder() {
    if (!IsDataFolderOpen()) throw std::logic_error("No data folder is open");
    return openFolder->path;
}
