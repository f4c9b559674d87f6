/*
 * Passes file operations on to the real file system while counting steps, and fails them as the
 * chosen fault demands. Beside the real files it models what a disk would hold: the names as they
 * are, the names whose folder was synced, and the synced content, which both maps share by
 * pointer. After a power cut the destructor rebuilds the folder from that model.
 */
#include "support/FaultyFileSystem.h"

#include <cerrno>

FaultyFileSystem::FaultyFileSystem(Path root, Fault fault, int failingStep)
    : root(std::move(root)), fault(fault), failingStep(failingStep) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(this->root)) {
        // What exists at the start counts as synced. The qualified call reads without counting a
        // step.
        names[entry] = entry.is_directory() ? nullptr : std::make_shared<std::string>(*FileSystem::Read(entry));
    }
    syncedNames = names;
    Use(this);
}

FaultyFileSystem::~FaultyFileSystem() {
    Use(&previous);
    if (fault != Fault::PowerCut && fault != Fault::PowerCutKeepNames) return;
    remove_all(root);
    create_directory(root);
    // The map's order puts a folder before its contents. An entry whose folder did not survive is
    // skipped, and a file whose content was never synced comes back empty.
    for (const auto& [path, content] : fault == Fault::PowerCut ? syncedNames : names) {
        if (!exists(path.parent_path())) continue;
        content ? FileSystem::Write(path, *content) : FileSystem::CreateFolder(path);
    }
}

void FaultyFileSystem::Step(const Path& path, bool needsSpace) {
    ++steps;
    if (fault == Fault::FullDisk) {
        // With failingStep 3, an I/O error hits step 3 alone, a power cut hits 3 and all later
        // steps, and a full disk those from 3 on that need space.
        if (needsSpace && WasReached()) throw FileError("write", path, ENOSPC);
    } else if (fault == Fault::IoError ? steps == failingStep : WasReached()) {
        throw FileError("use", path, EIO);
    }
}

std::optional<std::string> FaultyFileSystem::Read(const Path& file) {
    Step(file);
    return FileSystem::Read(file);
}

void FaultyFileSystem::Write(const Path& file, std::string_view bytes) {
    Step(file, true);
    if (!names.contains(file)) names[file] = std::make_shared<std::string>();
    // The string is shared with the synced names, so overwriting a file in place gives up its old
    // content until the next Sync.
    names[file]->clear();
    // The fault may also strike halfway.
    FileSystem::Write(file, bytes.substr(0, bytes.size() / 2));
    Step(file, true);
    FileSystem::Write(file, bytes);
}

void FaultyFileSystem::Sync(const Path& file) {
    Step(file, true);
    *names.at(file) = *FileSystem::Read(file);
}

void FaultyFileSystem::SyncFolder(const Path& folder) {
    Step(folder);
    const auto isInFolder = [&](const auto& entry) { return entry.first.parent_path() == folder; };
    // Replacing all the folder's entries makes removals and renames lasting too, not only new
    // names.
    std::erase_if(syncedNames, isInFolder);
    std::ranges::copy_if(names, std::inserter(syncedNames, syncedNames.end()), isInFolder);
}

void FaultyFileSystem::Rename(const Path& from, const Path& to) {
    Step(from);
    FileSystem::Rename(from, to);
    names[to] = names.at(from);
    names.erase(from);
}

bool FaultyFileSystem::Link(const Path& file, const Path& name) {
    Step(file, true);
    if (!FileSystem::Link(file, name)) return false;
    names[name] = names.at(file);
    return true;
}

void FaultyFileSystem::Remove(const Path& path) {
    Step(path);
    FileSystem::Remove(path);
    names.erase(path);
}

void FaultyFileSystem::CreateFolder(const Path& folder) {
    Step(folder, true);
    FileSystem::CreateFolder(folder);
    names[folder] = nullptr;
}
