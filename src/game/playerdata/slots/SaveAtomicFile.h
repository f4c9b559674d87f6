#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

/// Replaces a file so that a crash at any moment leaves its old content or its new. Failures throw.
namespace SaveAtomicFile {

using Path = std::filesystem::path;

/// Throws to reject the file.
using Verifier = std::function<void(const Path&)>;

/// Writes `temp`, verifies it, promotes it and verifies again. With an empty `backup` the old content is not kept.
void WriteVerified(const Path& destination, const Path& temp, const Path& backup, std::string_view content,
                   const Verifier& verify);

/// Puts `temp` in the place of `destination`, whose old content becomes `backup`.
void Promote(const Path& temp, const Path& destination, const Path& backup);

/// The same by copying, for storage that cannot give a file two names.
void PromoteWithCrashSafeFallback(const Path& temp, const Path& destination, const Path& backup);

/// Never throws.
void TryDelete(const Path& file);

/// Tries twice: a save that cannot be read is set aside, which one passing error must not bring about.
std::string ReadPatiently(const Path& file);

}  // namespace SaveAtomicFile
