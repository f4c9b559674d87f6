/*
 * Turns car states into replay frames, writes them as JSON, and reads them back with checks.
 * Saving goes from RecordFrame through Serialize to a file in the replay folder. Loading finds a
 * file by name, parses it in ReadFile and passes the result to IsValidReplay, so a caller gets
 * either a usable replay or null. Inside the parser, problems are thrown as exceptions;
 * TryParseReplay turns them into a warning and null. Names are checked before they become part of
 * a path, and the key names in AppendFrame and ReadFrame must stay the same.
 */
#include "game/modes/tandem/TandemReplaySaver.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/RunLocal.h"
#include "engine/math/Scalar.h"
#include "engine/platform/Assets.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/VehicleState.h"

namespace TandemMode {

namespace {

using Json = nlohmann::json;
using ReplayFrame = TandemReplaySaver::ReplayFrame;
using ReplayFile = TandemReplaySaver::ReplayFile;

constexpr std::string_view kTag = "[TandemReplaySaver]";
// Holds the dot because ListInto compares it with `path::extension()`, which includes the dot.
constexpr std::string_view kExtension = ".json";

/// Refilled for every recorded frame, so that recording allocates only the frame's own arrays.
RunLocal<Durvane::VehicleState> reusableState;

/// A member that a file may lack or get wrong without being unusable.
class Corrupt : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A missing or null member counts as 0, while a string, list or object is refused. Booleans count
// as 1 or 0, which the handbrake relies on: AppendFrame writes it as true or false.
double Number(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return 0.;
    if (found->is_boolean()) return found->get<bool>() ? 1. : 0.;
    if (!found->is_number()) throw Corrupt(fmt::format("{} must be a number", key));
    return found->get<double>();
}

/// A value that must be finite for the ghost to be placed.
float Finite(const Json& object, const char* key) {
    const auto value = static_cast<float>(Number(object, key));
    // Tested after narrowing, so a number that is finite as a double but too large for a float,
    // such as 1e39, is refused as well.
    if (!std::isfinite(value)) throw Corrupt(fmt::format("{} is not a finite number", key));
    return value;
}

/// A value that only poses the wheels: a bad one reads as 0.
float Tolerant(double value) {
    const auto single = static_cast<float>(value);
    return std::isfinite(single) ? single : 0.f;
}

std::vector<float> Angles(const Json& object, const char* key) {
    std::vector<float> values;
    const auto found = object.find(key);
    if (found == object.end() || !found->is_array()) return values;
    values.reserve(found->size());
    // An item that is not a number becomes 0 instead of being skipped, so the values after it keep
    // their wheel's index.
    for (const Json& item : *found) values.push_back(item.is_number() ? Tolerant(item.get<double>()) : 0.f);
    return values;
}

// Throws on a bad time, position or rotation, and one such frame rejects the whole replay.
// Steering, pedals, rpm and wheel values are forgiven if not finite.
ReplayFrame ReadFrame(const Json& item) {
    if (!item.is_object()) throw Corrupt("a frame is not an object");
    ReplayFrame frame;
    frame.t = Finite(item, "t");
    frame.px = Finite(item, "px");
    frame.py = Finite(item, "py");
    frame.pz = Finite(item, "pz");
    // The constructor takes w first, unlike the x, y, z, w order of the frame's fields.
    Quat rotation(Finite(item, "rw"), Finite(item, "rx"), Finite(item, "ry"), Finite(item, "rz"));
    const float length = glm::length(rotation);
    // Four finite parts can still overflow when squared, so the length needs a check of its own.
    if (!std::isfinite(length)) throw Corrupt("the rotation is not finite");
    // Brings the rotation to unit length: (0, 0, 0, 2) becomes (0, 0, 0, 1). Missing members read
    // as 0, and that all-zero rotation becomes no rotation instead of a division by zero.
    rotation = length > 1e-6f ? rotation / length : math::kNoRotation;
    frame.rx = rotation.x;
    frame.ry = rotation.y;
    frame.rz = rotation.z;
    frame.rw = rotation.w;
    frame.steer = Tolerant(Number(item, "steer"));
    frame.throttle = Tolerant(Number(item, "throttle"));
    frame.brake = Tolerant(Number(item, "brake"));
    frame.handbrake = Number(item, "handbrake") != 0.;
    frame.gear = math::ToInt(Number(item, "gear"));
    frame.rpm = Tolerant(Number(item, "rpm"));
    frame.wheelPitch = Angles(item, "wheelPitch");
    frame.wheelSpeed = Angles(item, "wheelSpeed");
    return frame;
}

/// Null, with its warning, for a document without frames.
TandemReplaySaver::ReplayPtr ReadFile(const Json& document, const std::string& source) {
    if (!document.is_object()) throw Corrupt("the document is not an object");
    auto replay = std::make_shared<ReplayFile>();
    replay->carIndex = math::ToInt(Number(document, "carIndex"));
    replay->fps = math::ToInt(Number(document, "fps"));
    // Taken as the file states it; IsValidReplay later compares it with the number of frames read.
    replay->frameCount = math::ToInt(Number(document, "frameCount"));
    const auto frames = document.find("frames");
    if (frames == document.end() || frames->is_null()) {
        // Called for its log message alone. TryParseReplay returns on null before validating, so
        // the warning appears once.
        TandemReplaySaver::IsValidReplay(nullptr, source);
        return nullptr;
    }
    if (!frames->is_array()) throw Corrupt("frames must be a list");
    replay->frames.reserve(frames->size());
    for (const Json& item : *frames) replay->frames.push_back(ReadFrame(item));
    return replay;
}

// The plain format gives the shortest decimal that reads back as the same float, so a saved value
// survives the round trip.
void AppendNumber(fmt::memory_buffer& out, float value) {
    // JSON has no infinities; a finite car never records one.
    fmt::format_to(std::back_inserter(out), "{}", std::isfinite(value) ? value : 0.f);
}

void AppendList(fmt::memory_buffer& out, const std::vector<float>& values) {
    out.push_back('[');
    for (size_t index = 0; index < values.size(); ++index) {
        if (index > 0) out.push_back(',');
        AppendNumber(out, values[index]);
    }
    out.push_back(']');
}

void AppendFrame(fmt::memory_buffer& out, const ReplayFrame& frame) {
    // Puts the comma before the key, which is why "t" is written by hand as the first member.
    const auto member = [&out](std::string_view key, float value) {
        fmt::format_to(std::back_inserter(out), ",\"{}\":", key);
        AppendNumber(out, value);
    };
    out.append(std::string_view("{\"t\":"));
    AppendNumber(out, frame.t);
    member("px", frame.px);
    member("py", frame.py);
    member("pz", frame.pz);
    member("rx", frame.rx);
    member("ry", frame.ry);
    member("rz", frame.rz);
    member("rw", frame.rw);
    member("steer", frame.steer);
    member("throttle", frame.throttle);
    member("brake", frame.brake);
    // The bool is printed as true or false, without quotes, so it is valid JSON as it stands.
    fmt::format_to(std::back_inserter(out), ",\"handbrake\":{},\"gear\":{}", frame.handbrake, frame.gear);
    member("rpm", frame.rpm);
    out.append(std::string_view(",\"wheelPitch\":"));
    AppendList(out, frame.wheelPitch);
    out.append(std::string_view(",\"wheelSpeed\":"));
    AppendList(out, frame.wheelSpeed);
    out.push_back('}');
}

// Appends the extension instead of replacing one, so "run.v2" becomes "run.v2.json", and `stem()`
// in ListInto gives "run.v2" back.
std::filesystem::path FileIn(const std::filesystem::path& folder, std::string_view name) {
    return folder / (std::string(name) + std::string(kExtension));
}

bool IsBlank(std::string_view name) {
    return name.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos;
}

// Adds a folder's replay names after those already in the list. A missing folder adds nothing and
// is not an error.
void ListInto(const std::filesystem::path& folder, std::vector<std::string>& names) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return;
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() != kExtension || !entry.is_regular_file(error)) continue;
        found.push_back(entry.path().stem().string());
    }
    // Directory order is unspecified, so the names are sorted, but within this folder alone. With
    // "b" in the list and "a" and "b" found here, the result is "b", "a".
    std::ranges::sort(found);
    for (std::string& name : found) {
        if (std::ranges::find(names, name) == names.end()) names.push_back(std::move(name));
    }
}

}  // namespace

std::filesystem::path TandemReplaySaver::ReplayFolder() {
    return platform::DataFolder() / "TandemReplays";
}

std::filesystem::path TandemReplaySaver::BundledReplayFolder() {
    return platform::AssetPath("data/TandemAuthoring");
}

bool TandemReplaySaver::IsSafeName(std::string_view name) {
    // The length 3 is given because the set itself holds a NUL, at which a plain C string would
    // end.
    if (name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos) return true;
    // The logged name is cut at its first NUL; without one, `find` returns npos and the name is
    // printed whole.
    Log::Warning("{} Refused the replay name '{}': a name cannot hold '/', '\\' or NUL.", kTag,
                 std::string(name.substr(0, name.find('\0'))));
    return false;
}

// Copies the car's present state into a frame stamped with the caller's time. The shared state
// object is overwritten by the next call, so the frame takes values out of it and keeps no
// reference.
TandemReplaySaver::ReplayFrame TandemReplaySaver::RecordFrame(const Durvane::Vehicle& vehicle, float time) {
    Durvane::VehicleState& state = reusableState;
    vehicle.saveState(state);
    ReplayFrame frame;
    frame.t = time;
    frame.px = state.mPosition.x;
    frame.py = state.mPosition.y;
    frame.pz = state.mPosition.z;
    frame.rx = state.mRotation.x;
    frame.ry = state.mRotation.y;
    frame.rz = state.mRotation.z;
    frame.rw = state.mRotation.w;
    // Without input the frame keeps its default steering, pedals and gear.
    if (state.mInput) {
        frame.steer = state.mInput->mSteer;
        frame.throttle = state.mInput->mEngine;
        frame.brake = state.mInput->mBrake;
        frame.handbrake = state.mInput->mHandbrake;
        frame.gear = state.mInput->mGearbox;
    }
    frame.rpm = state.mRpm;
    const size_t axles = state.mPitch.size();
    // Wheel data is stored only when both lists cover the same number of axles; otherwise both
    // stay empty. The order is axle by axle, two sides each, so two axles give four values and
    // wheel `i` is axle `i / 2`, side `i % 2`.
    if (axles > 0 && state.mRealSpeed.size() == axles) {
        frame.wheelPitch.reserve(axles * 2);
        frame.wheelSpeed.reserve(axles * 2);
        for (size_t axle = 0; axle < axles; ++axle) {
            for (int side = 0; side < 2; ++side) {
                frame.wheelPitch.push_back(state.mPitch[axle][side]);
                frame.wheelSpeed.push_back(state.mRealSpeed[axle][side]);
            }
        }
    }
    return frame;
}

std::string TandemReplaySaver::Serialize(const std::vector<ReplayFrame>& frames, int frameCount, int carIndex,
                                         int fps) {
    // The clamped count goes into the header and also limits the loop, so the two agree: asking
    // for 50 of 30 frames writes 30 in both places, and a negative count writes 0.
    const int count = std::clamp(frameCount, 0, static_cast<int>(frames.size()));
    fmt::memory_buffer out;
    // Doubled braces are the format library's way of writing a single one.
    fmt::format_to(std::back_inserter(out), "{{\"carIndex\":{},\"fps\":{},\"frameCount\":{},\"frames\":[", carIndex,
                   fps, count);
    for (int index = 0; index < count; ++index) {
        if (index > 0) out.push_back(',');
        AppendFrame(out, frames[index]);
    }
    out.append(std::string_view("]}"));
    return fmt::to_string(out);
}

// Returns false for each failure it detects and logs the reason. File exceptions end here, so the
// caller has just the result to look at.
bool TandemReplaySaver::Save(const std::vector<ReplayFrame>& frames, int frameCount, int carIndex, int fps,
                             std::string_view filename) {
    // Has to come before FileIn, since a separator in the name would lead to another folder.
    if (!IsSafeName(filename)) return false;
    if (IsBlank(filename)) {
        Log::Warning("{} Not saved: the replay has no name.", kTag);
        return false;
    }
    const std::filesystem::path file = FileIn(ReplayFolder(), filename);
    try {
        files::CreateFolders(ReplayFolder());
        if (frames.empty() || frameCount <= 0) {
            Log::Warning("{} Not saved '{}': there are no frames.", kTag, file.string());
            return false;
        }
        // The whole text is built in memory before the write begins.
        files::WriteAtomically(file, Serialize(frames, frameCount, carIndex, fps));
        return true;
    } catch (const std::exception& error) {
        Log::Warning("{} Failed to save replay '{}': {}", kTag, file.string(), error.what());
        return false;
    }
}

// Looks in the packaged folder, then the replay folder, then the bundled one, and the first file
// found decides. If it is corrupt the result is null; later folders are not tried. A saved run
// therefore hides a bundled one of the same name, and is itself hidden by a packaged one.
TandemReplaySaver::ReplayPtr TandemReplaySaver::Load(std::string_view filename) {
    if (IsBlank(filename) || !IsSafeName(filename)) return nullptr;
    const std::string packaged = fmt::format("{}/{}{}", kPackagedFolder, filename, kExtension);
    std::error_code error;
    const std::filesystem::path packagedFile = platform::AssetPath("data/" + packaged);
    if (std::filesystem::is_regular_file(packagedFile, error)) {
        // A label for the log messages, not a path that is opened.
        const std::string source = fmt::format("Resources/{}/{}", kPackagedFolder, filename);
        try {
            return TryParseReplay(files::Read(packagedFile), source);
        } catch (const std::exception& failure) {
            Log::Warning("{} Failed to read replay '{}': {}", kTag, source, failure.what());
            return nullptr;
        }
    }
    for (const std::filesystem::path& folder : {ReplayFolder(), BundledReplayFolder()}) {
        const std::filesystem::path file = FileIn(folder, filename);
        if (std::filesystem::is_regular_file(file, error)) return TryLoadReplayFile(file);
    }
    return nullptr;
}

// Saved runs come before bundled ones, and a name found in both appears once, matching Load, which
// tries the replay folder first. Packaged replays are not listed.
std::vector<std::string> TandemReplaySaver::GetSavedReplays() {
    std::vector<std::string> names;
    ListInto(ReplayFolder(), names);
    ListInto(BundledReplayFolder(), names);
    return names;
}

bool TandemReplaySaver::Delete(std::string_view filename) {
    if (!IsSafeName(filename) || IsBlank(filename)) return false;
    // Looks in the replay folder alone, so a bundled run of that name stays on disk and in the
    // list.
    const std::filesystem::path file = FileIn(ReplayFolder(), filename);
    try {
        // A file that does not exist gives false without a warning.
        if (!files::Exists(file)) return false;
        files::Remove(file);
        return true;
    } catch (const std::exception& error) {
        Log::Warning("{} Failed to delete replay '{}': {}", kTag, file.string(), error.what());
        return false;
    }
}

TandemReplaySaver::ReplayPtr TandemReplaySaver::TryParseReplay(std::string_view json, const std::string& source) {
    ReplayPtr replay;
    try {
        replay = ReadFile(Json::parse(json), source);
    } catch (const std::exception& error) {
        Log::Warning("{} Corrupt replay ignored from '{}': {}", kTag, source, error.what());
        return nullptr;
    }
    if (!replay) return nullptr;
    return IsValidReplay(replay.get(), source) ? replay : nullptr;
}

TandemReplaySaver::ReplayPtr TandemReplaySaver::TryLoadReplayFile(const std::filesystem::path& path) {
    std::string text;
    try {
        // Reading is kept apart from parsing so that the log tells an unreadable file from a
        // corrupt one.
        text = files::Read(path);
    } catch (const std::exception& error) {
        Log::Warning("{} Failed to read replay '{}': {}", kTag, path.string(), error.what());
        return nullptr;
    }
    return TryParseReplay(text, path.string());
}

// A stated count below the number of frames passes: 90 with 100 frames is accepted, 110 with 100
// is not, as whoever trusts the count would run past the end.
bool TandemReplaySaver::IsValidReplay(const ReplayFile* replay, const std::string& source) {
    std::string_view ending;
    if (!replay) {
        ending = "' has no frame data.";
    } else if (replay->frameCount <= 0 || replay->frames.empty()) {
        ending = "' is empty.";
    } else if (replay->frameCount > static_cast<int>(replay->frames.size())) {
        ending = "' frameCount exceeds available frames.";
    } else {
        return true;
    }
    // Each ending begins with the quote that closes the one opened before the source.
    Log::Warning("{} Replay '{}{}", kTag, source, ending);
    return false;
}

}  // namespace TandemMode
