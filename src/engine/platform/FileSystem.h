#pragma once

#include <cerrno>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

/// A file operation failed: "Cannot write /home/.../Data.v2: No space left on device".
class FileError : public std::runtime_error {
public:
    FileError(std::string_view action, const std::filesystem::path& path, int errorNumber);

    /// A folder stands where a file was meant to be.
    bool IsFolder() const { return errorNumber == EISDIR; }

private:
    int errorNumber;
};

/// The single steps by which the game touches files. Each throws FileError. Game code uses Files.h, which is built
/// from them; tests derive from this class to make a step fail.
class FileSystem {
public:
    using Path = std::filesystem::path;

    static FileSystem& Current();
    /// Null brings the real one back.
    static void Use(FileSystem* replacement);

    virtual ~FileSystem() = default;

    /// Nothing when there is no such file.
    virtual std::optional<std::string> Read(const Path& file);
    /// Creates or truncates. New files and folders are for their owner only.
    virtual void Write(const Path& file, std::string_view bytes);
    /// Waits until the file's content is on the storage device.
    virtual void Sync(const Path& file);
    /// Waits until the folder's list of names is on the storage device.
    virtual void SyncFolder(const Path& folder);
    /// Replaces `to` in one step.
    virtual void Rename(const Path& from, const Path& to);
    /// Gives a file a second name. False where the storage cannot do that.
    virtual bool Link(const Path& file, const Path& name);
    /// Removes a file or an empty folder, if it is there.
    virtual void Remove(const Path& path);
    virtual void CreateFolder(const Path& folder);
};
