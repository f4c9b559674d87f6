/*
 * Writes new content beside a file, checks it, then renames it into place while the old content
 * moves to a backup. WriteVerified runs the whole course and Promote does the exchange, with a
 * copying fallback for storage without hard links.
 */
#include "game/playerdata/slots/SaveAtomicFile.h"

#include "engine/platform/Files.h"

namespace SaveAtomicFile {

void WriteVerified(const Path& destination, const Path& temp, const Path& backup, std::string_view content,
                   const Verifier& verify) {
    files::CreateFolders(destination.parent_path());
    files::CreateFolders(temp.parent_path());
    if (!backup.empty()) files::CreateFolders(backup.parent_path());
    TryDelete(temp);
    files::WriteSynced(temp, content);
    // A rejected temp file stops here, with destination and backup still untouched.
    verify(temp);
    Promote(temp, destination, backup);
    verify(destination);
}

void Promote(const Path& temp, const Path& destination, const Path& backup) {
    if (!backup.empty() && files::Exists(destination)) {
        FileSystem& disk = FileSystem::Current();
        // The old backup goes first to free its name for the link. The destination keeps its name
        // until the move replaces it, so the current content is never without one.
        disk.Remove(backup);
        if (!disk.Link(destination, backup)) return PromoteWithCrashSafeFallback(temp, destination, backup);
        disk.SyncFolder(backup.parent_path());
    }
    files::Move(temp, destination);
}

void PromoteWithCrashSafeFallback(const Path& temp, const Path& destination, const Path& backup) {
    if (backup.empty()) throw std::invalid_argument("Atomic replacement requires a backup path.");
    // Unlike a link, this reads the old content and writes it again, and it must finish before the
    // move replaces the source.
    files::WriteAtomically(backup, files::Read(destination));
    files::Move(temp, destination);
}

void TryDelete(const Path& file) {
    try {
        if (!file.empty()) FileSystem::Current().Remove(file);
    } catch (const FileError&) {
        // A leftover does no harm: the next write truncates it.
    }
}

std::string ReadPatiently(const Path& file) {
    try {
        return files::Read(file);
    } catch (const FileError&) {
        return files::Read(file);
    }
}

}  // namespace SaveAtomicFile
