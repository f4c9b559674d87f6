/*
 * Builds lasting file operations from the single steps of FileSystem::Current(), so a replaced
 * file system affects them too. Content is synced before its name is moved into place, and a
 * folder is synced after a name in it has changed. That order is what keeps a crash from leaving a
 * final name on incomplete content.
 */
#include "engine/platform/Files.h"

#include <cerrno>
#include <vector>

namespace {

// A bare name such as "a.txt" has an empty parent, which cannot be opened for syncing, so "."
// stands in. It also ends the recursion of CreateFolders for relative paths.
files::Path FolderOf(const files::Path& path) {
    return path.has_parent_path() ? path.parent_path() : ".";
}

void RemoveTree(const files::Path& path) {
    std::error_code error;
    // symlink_status does not follow links, so a link to a folder is removed itself and the folder
    // it points to keeps its content.
    if (is_directory(symlink_status(path, error))) {
        // Listed in full first, so that removing entries does not disturb the iteration. They go
        // before their folder, because Remove takes only empty ones.
        const std::vector<files::Path> entries(std::filesystem::directory_iterator(path, error), {});
        for (const files::Path& entry : entries) RemoveTree(entry);
    }
    FileSystem::Current().Remove(path);
}

}  // namespace

bool files::Exists(const Path& path) {
    std::error_code error;
    const bool found = exists(path, error);
    if (error) throw FileError("look for", path, error.value());
    return found;
}

std::string files::Read(const Path& file) {
    std::optional<std::string> bytes = ReadIfPresent(file);
    if (!bytes) throw FileError("read", file, ENOENT);
    return std::move(*bytes);
}

std::optional<std::string> files::ReadIfPresent(const Path& file) {
    return FileSystem::Current().Read(file);
}

files::Path files::SetAside(const Path& path) {
    const Path aside = path.string() + ".broken";
    // Cleared first, because a rename cannot replace a folder that has content.
    Remove(aside);
    Move(path, aside);
    return aside;
}

void files::WriteSynced(const Path& file, std::string_view bytes) {
    FileSystem::Current().Write(file, bytes);
    FileSystem::Current().Sync(file);
}

void files::WriteAtomically(const Path& file, std::string_view bytes) {
    // Placed next to the target, since a rename works only within one file system.
    const Path temporary = file.string() + ".tmp";
    CreateFolders(FolderOf(file));
    WriteSynced(temporary, bytes);
    Move(temporary, file);
}

void files::Move(const Path& from, const Path& to) {
    FileSystem::Current().Rename(from, to);
    FileSystem::Current().SyncFolder(FolderOf(to));
}

void files::CreateFolders(const Path& folder) {
    if (Exists(folder)) return;
    // Parents come first. If only /a exists, /a/b/c creates /a/b and syncs /a, then creates /a/b/c
    // and syncs /a/b.
    CreateFolders(FolderOf(folder));
    FileSystem::Current().CreateFolder(folder);
    FileSystem::Current().SyncFolder(FolderOf(folder));
}

void files::Remove(const Path& path) {
    if (!Exists(path)) return;
    RemoveTree(path);
    FileSystem::Current().SyncFolder(FolderOf(path));
}
