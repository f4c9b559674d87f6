/*
 * Writes save envelopes and a small state file into a slot's conflict folder, and moves unreadable
 * files to its corrupt folder. Both kinds of conflict file go through `WriteToConflicts`, which
 * pairs the write with a check suited to the content. For a conflict pair the two archives come
 * first and the state file last, since it refers to them by name.
 */
#include "game/playerdata/conflicts/SaveConflictArchiveWriter.h"

#include <fmt/format.h>

#include "engine/core/DateTime.h"
#include "engine/core/Guid.h"
#include "engine/core/Text.h"
#include "engine/platform/Files.h"
#include "game/playerdata/envelope/SaveCanonicalizer.h"
#include "game/playerdata/json/RecordJson.h"
#include "game/playerdata/slots/SaveAtomicFile.h"

namespace SaveConflictArchiveWriter {
namespace {

constexpr size_t kMaxReasonLength = 48;

// The defaults for version, status and preferred display are what gets written, because
// `ArchiveConflictPair` sets only the other fields.
struct SaveConflictArchiveState {
    int schemaVersion = 1;
    std::string status = "pending";
    std::string reason;
    std::string preferredDisplay = "cloud";
    std::string localArchiveFile;
    std::string cloudArchiveFile;
    std::string localProgressVersion;
    std::string cloudProgressVersion;
    std::string localContentHash;
    std::string cloudContentHash;
    std::string createdUtc;

    static void Fields(auto& self, auto&& field) {
        field("schemaVersion", self.schemaVersion);
        field("status", self.status);
        field("reason", self.reason);
        field("preferredDisplay", self.preferredDisplay);
        field("localArchiveFile", self.localArchiveFile);
        field("cloudArchiveFile", self.cloudArchiveFile);
        field("localProgressVersion", self.localProgressVersion);
        field("cloudProgressVersion", self.cloudProgressVersion);
        field("localContentHash", self.localContentHash);
        field("cloudContentHash", self.cloudContentHash);
        field("createdUtc", self.createdUtc);
    }
};

// The temporary file takes the target's name plus ".tmp" in the slot's temp folder. `verify`
// throws to reject what was written.
files::Path WriteToConflicts(const SaveSlotPaths& slot, const std::string& name, const std::string& json,
                             const SaveAtomicFile::Verifier& verify) {
    const files::Path target = slot.ConflictDirectory / name;
    SaveAtomicFile::WriteVerified(target, slot.TempDirectory / (name + ".tmp"), {}, json, verify);
    return target;
}

// Parses the file again from disk and checks its content hash, so damaged text and altered content
// are both rejected.
void VerifyArchive(const files::Path& file) {
    if (!SaveCanonicalizer::ContentHashMatches(SaveCanonicalizer::DeserializeEnvelope(files::Read(file)))) {
        throw InvalidDataError("Conflict archive verification failed.");
    }
}

// The name is fixed, so a slot has one state file, whereas each archive gets a name of its own.
files::Path WriteConflictState(const SaveSlotPaths& slot, const SaveConflictArchiveState& state) {
    const std::string json = RecordJson::Write(state);
    return WriteToConflicts(slot, "PendingConflict.json", json, [&](const files::Path& file) {
        // The state carries no hash of itself, so the text read back must equal what was written.
        if (files::Read(file) != json) throw InvalidDataError("Conflict state verification failed.");
    });
}

}  // namespace

files::Path ArchiveEnvelope(const SaveSlotPaths& slot, const SaveEnvelopeV2& envelope, const std::string& reason) {
    return WriteToConflicts(slot, BuildArchiveName(reason, ".v2"), SaveCanonicalizer::SerializeEnvelope(envelope),
                            VerifyArchive);
}

SaveConflictArchiveResult ArchiveConflictPair(const SaveSlotPaths& slot, const SaveEnvelopeV2& local,
                                              const SaveEnvelopeV2& cloud, const std::string& reason) {
    SaveConflictArchiveResult result;
    // If either archive throws, no state file is written, so it never names an archive that
    // failed. Both sides share the reason, and the suffix tells their files apart.
    result.LocalArchivePath = ArchiveEnvelope(slot, local, reason + "-local");
    result.CloudArchivePath = ArchiveEnvelope(slot, cloud, reason + "-cloud");
    // Only file names are stored, not full paths; the hashes and versions let a reader match each
    // archive to its side.
    result.StatePath = WriteConflictState(slot, {.reason = reason,
                                                 .localArchiveFile = result.LocalArchivePath.filename(),
                                                 .cloudArchiveFile = result.CloudArchivePath.filename(),
                                                 .localProgressVersion = local.progressVersion,
                                                 .cloudProgressVersion = cloud.progressVersion,
                                                 .localContentHash = local.contentHash,
                                                 .cloudContentHash = cloud.contentHash,
                                                 .createdUtc = DateTime::UtcNow().ToIso()});
    return result;
}

files::Path ArchiveCorruptFile(const SaveSlotPaths& slot, const files::Path& source, const std::string& reason) {
    try {
        // A missing source gives the same empty path as a failed move, so the result alone does
        // not tell them apart.
        if (!files::Exists(source)) return {};
        const files::Path target = slot.CorruptDirectory / BuildArchiveName(reason, source.extension().string());
        files::CreateFolders(slot.CorruptDirectory);
        files::Move(source, target);
        return target;
    } catch (const FileError&) {
        return {};
    }
}

// The leading UTC time makes names sort by age, and the Guid separates two archives made in the
// same millisecond for the same reason.
std::string BuildArchiveName(std::string_view reason, std::string_view extension) {
    // The cut counts decoded characters, not bytes, so it cannot split a multibyte one. With
    // "-local" or "-cloud" added, a reason over 42 characters loses part of that suffix in the
    // name.
    std::u32string cleaned = Text::Decode(Text::IsBlank(reason) ? "unspecified" : reason).substr(0, kMaxReasonLength);
    // Separators, dots and spaces all become hyphens, so a reason cannot add a folder or an
    // extension: "a b/c" gives "a-b-c".
    std::ranges::replace_if(cleaned, [](char32_t c) { return !Text::IsLetterOrDigit(c) && c != '_'; }, '-');
    return fmt::format("{}-{}-{}{}", DateTime::UtcNow().ToString("yyyyMMddTHHmmssfffZ"), Text::Encode(cleaned),
                       Guid::New().ToHex(), extension);
}

}  // namespace SaveConflictArchiveWriter
