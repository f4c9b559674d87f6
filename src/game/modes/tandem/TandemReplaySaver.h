#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Durvane {
class Vehicle;
}

namespace TandemMode {

/// The only reader and writer of tandem replays: one recorded drive of a car, as a JSON file of poses, inputs and
/// wheel angles sampled at a fixed rate. A name is looked up among the packaged runs, then in the player's folder,
/// then in the authoring folder; only the player's folder is written. Bad files never throw: they log one warning and
/// count as missing.
class TandemReplaySaver {
public:
    struct ReplayFrame {
        float t = 0.f;  ///< s since the recording started
        float px = 0.f, py = 0.f, pz = 0.f;
        float rx = 0.f, ry = 0.f, rz = 0.f, rw = 1.f;
        float steer = 0.f;
        float throttle = 0.f;
        float brake = 0.f;
        bool handbrake = false;
        int gear = 0;
        float rpm = 0.f;
        std::vector<float> wheelPitch;  ///< radians, by axle × 2 + side (0 left)
        std::vector<float> wheelSpeed;
    };

    struct ReplayFile {
        int carIndex = 0;
        int fps = 0;
        int frameCount = 0;  ///< never more than `frames` holds in a valid file
        std::vector<ReplayFrame> frames;
    };

    using ReplayPtr = std::shared_ptr<ReplayFile>;

    /// The player's folder, "TandemReplays" in the data folder.
    static std::filesystem::path ReplayFolder();
    /// The folder of the shipped data from which runs are authored. It is read and listed, never written.
    static std::filesystem::path BundledReplayFolder();
    /// Where the packaged runs lie among the shipped tables.
    static constexpr std::string_view kPackagedFolder = "TandemReplays";

    /// A name that cannot leave the replay folder: it holds no "/", "\" or NUL. Logs one warning for any other.
    static bool IsSafeName(std::string_view name);

    /// One frame from the car's simulation, stamped `time`. Reuses one snapshot for every frame.
    static ReplayFrame RecordFrame(const Durvane::Vehicle& vehicle, float time);

    /// Writes the first `frameCount` frames under `filename` in the player's folder, replacing a file of that name,
    /// through a temporary file. False, with one warning, when there is nothing to save, the name is refused or the
    /// write fails; the old file is then as it was.
    static bool Save(const std::vector<ReplayFrame>& frames, int frameCount, int carIndex, int fps,
                     std::string_view filename);
    static bool SaveToProject(const std::vector<ReplayFrame>& frames, int frameCount, int carIndex, int fps,
                              std::string_view filename) {
        return Save(frames, frameCount, carIndex, fps, filename);
    }

    /// The compact JSON text of a replay, as `Save` writes it.
    static std::string Serialize(const std::vector<ReplayFrame>& frames, int frameCount, int carIndex, int fps);

    /// Null for a blank or refused name, a name found nowhere, or a file that is unreadable, corrupt or inconsistent.
    static ReplayPtr Load(std::string_view filename);

    /// The player's names, then the authoring folder's not yet listed. Packaged runs are not listed.
    static std::vector<std::string> GetSavedReplays();

    /// Removes the player's file of that name. Packaged and authored runs stay. True when a file was removed; false,
    /// with one warning, for a refused name or a failed removal, and false without one when there was no such file.
    static bool Delete(std::string_view filename);

    static ReplayPtr TryParseReplay(std::string_view json, const std::string& source);
    static ReplayPtr TryLoadReplayFile(const std::filesystem::path& path);
    static bool IsValidReplay(const ReplayFile* replay, const std::string& source);
};

}  // namespace TandemMode
