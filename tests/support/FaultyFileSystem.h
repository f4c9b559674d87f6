#pragma once

#include <map>
#include <memory>

#include "engine/platform/FileSystem.h"

enum class Fault {
    IoError,            ///< one step fails
    FullDisk,           ///< from that step on, nothing that needs space works
    PowerCut,           ///< nothing works any more, and only what was synced survives
    PowerCutKeepNames,  ///< the same, but the folders happened to reach the disk before the files' content
};

/// While it lives, the game's file steps below `root` are counted, and step number `failingStep` meets the fault.
/// After a power cut its destructor leaves the folder as the next start would find it.
class FaultyFileSystem : public FileSystem {
public:
    FaultyFileSystem(Path root, Fault fault, int failingStep);
    ~FaultyFileSystem() override;

    /// False when the work ended before the failing step.
    bool WasReached() const { return steps >= failingStep; }

    std::optional<std::string> Read(const Path& file) override;
    void Write(const Path& file, std::string_view bytes) override;
    void Sync(const Path& file) override;
    void SyncFolder(const Path& folder) override;
    void Rename(const Path& from, const Path& to) override;
    bool Link(const Path& file, const Path& name) override;
    void Remove(const Path& path) override;
    void CreateFolder(const Path& folder) override;

private:
    /// The synced content of each file. A folder has none.
    using Names = std::map<Path, std::shared_ptr<std::string>>;

    void Step(const Path& path, bool needsSpace = false);

    FileSystem& previous = Current();
    Path root;
    Fault fault;
    int failingStep;
    int steps = 0;
    Names names;
    Names syncedNames;
};
