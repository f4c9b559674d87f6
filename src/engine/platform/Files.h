#pragma once

#include "engine/platform/FileSystem.h"

/// File operations. They throw FileError, and what they change is on the storage device when they return.
namespace files {

using Path = std::filesystem::path;

/// Throws when it cannot tell, so that trouble with the storage is never taken for a missing file.
bool Exists(const Path& path);
std::string Read(const Path& file);
/// Nothing when there is no such file.
std::optional<std::string> ReadIfPresent(const Path& file);

/// Writes in place. Meant for a temporary file, whose name only counts once it is moved.
void WriteSynced(const Path& file, std::string_view bytes);
/// Writes through a temporary file, creating the folder: a crash leaves the old content or the new.
void WriteAtomically(const Path& file, std::string_view bytes);
/// Replaces `to` in one step.
void Move(const Path& from, const Path& to);

/// Moves an unreadable file, or a folder that stands in a file's place, out of the way as "<name>.broken", replacing
/// an older one. Gives the new path.
Path SetAside(const Path& path);

void CreateFolders(const Path& folder);
/// Removes a file, or a folder with all that is in it. Does nothing when there is neither.
void Remove(const Path& path);

}  // namespace files
