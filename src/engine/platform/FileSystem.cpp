/*
 * Wraps the system's file calls one by one and turns their errno into a FileError. Callers reach
 * the steps through Current(), which gives the real object unless Use has put a replacement in its
 * place. No step makes its own change durable: Write needs a Sync after it, and a new, moved or
 * removed name needs a SyncFolder.
 */
#include "engine/platform/FileSystem.h"

#include <atomic>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/FileDescriptor.h"

namespace {

// Not owned, so a replacement must outlive its use. Atomic because it may be read and changed from
// different threads.
std::atomic<FileSystem*> current = nullptr;

}  // namespace

FileError::FileError(std::string_view action, const std::filesystem::path& path, int errorNumber)
    : std::runtime_error(
          fmt::format("Cannot {} {}: {}", action, path.string(), std::generic_category().message(errorNumber))),
      errorNumber(errorNumber) {}

FileSystem& FileSystem::Current() {
    static FileSystem real;
    FileSystem* replacement = current;
    return replacement ? *replacement : real;
}

void FileSystem::Use(FileSystem* replacement) {
    current = replacement;
}

std::optional<std::string> FileSystem::Read(const Path& file) {
    // Opening a folder for reading succeeds; the first read then fails with EISDIR, which
    // FileError::IsFolder reports.
    const FileDescriptor descriptor(file, O_RDONLY);
    if (!descriptor.IsOpen() && errno == ENOENT) return {};
    if (!descriptor.IsOpen()) throw FileError("read", file, errno);

    std::string bytes;
    char block[32 * 1024];
    // A read may return less than a full block, so only a count of 0 ends the loop.
    // TEMP_FAILURE_RETRY repeats a call that a signal interrupted.
    while (const ssize_t count = TEMP_FAILURE_RETRY(read(descriptor.Number(), block, sizeof block))) {
        if (count < 0) throw FileError("read", file, errno);
        bytes.append(block, count);
    }
    return bytes;
}

void FileSystem::Write(const Path& file, std::string_view bytes) {
    const FileDescriptor descriptor(file, O_WRONLY | O_CREAT | O_TRUNC);
    if (!descriptor.IsOpen()) throw FileError("write", file, errno);
    // One write may take only part of the bytes. If it takes 4096 of 10000, the loop goes on with
    // the remaining 5904.
    while (!bytes.empty()) {
        const ssize_t count = TEMP_FAILURE_RETRY(write(descriptor.Number(), bytes.data(), bytes.size()));
        if (count < 0) throw FileError("write", file, errno);
        bytes.remove_prefix(count);
    }
}

void FileSystem::Sync(const Path& file) {
    // A new descriptor will do, because fdatasync flushes the file's data no matter which
    // descriptor wrote it. Without O_CREAT, a missing file is an error.
    const FileDescriptor descriptor(file, O_WRONLY);
    if (!descriptor.IsOpen() || fdatasync(descriptor.Number()) != 0) throw FileError("sync", file, errno);
}

void FileSystem::SyncFolder(const Path& folder) {
    const FileDescriptor descriptor(folder, O_RDONLY | O_DIRECTORY);
    // Some file systems cannot sync a folder, and say so with EINVAL.
    if (!descriptor.IsOpen() || (fsync(descriptor.Number()) != 0 && errno != EINVAL)) {
        throw FileError("sync", folder, errno);
    }
}

void FileSystem::Rename(const Path& from, const Path& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) throw FileError("move", from, errno);
}

bool FileSystem::Link(const Path& file, const Path& name) {
    if (link(file.c_str(), name.c_str()) == 0) return true;
    // These codes mean that the file system has no hard links or that the two paths lie on
    // different ones, so the caller can fall back on another way. A name that is already taken
    // throws.
    if (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS || errno == EXDEV) return false;
    throw FileError("link", file, errno);
}

void FileSystem::Remove(const Path& path) {
    // std::remove handles files and empty folders alike. A folder with content throws.
    if (std::remove(path.c_str()) != 0 && errno != ENOENT) throw FileError("remove", path, errno);
}

void FileSystem::CreateFolder(const Path& folder) {
    // An existing name is accepted, so it does no harm if another program creates the folder
    // first. The parent must already exist.
    if (mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) throw FileError("create", folder, errno);
}
