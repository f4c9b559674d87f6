/*
 * Loads the identity of this installation once per run, or draws and stores a new one when there
 * is no file. GetOrCreate keeps the result in cached, and only a missing file leads to Create,
 * since an unreadable one throws and stays in place.
 */
#include "game/playerdata/slots/InstallIdentity.h"

#include "engine/core/Guid.h"
#include "engine/core/RunLocal.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "game/playerdata/json/RecordJson.h"

namespace InstallIdentity {
namespace {

RunLocal<std::optional<InstallIdentityData>> cached;
RunLocal<bool> createdThisSession;

InstallIdentityData ReadAndValidate(const files::Path& file) {
    const auto identity = RecordJson::Read<InstallIdentityData>(files::Read(file));
    if (identity.schemaVersion != 1) throw InvalidDataError("Install identity schema is invalid.");
    if (!Guid::IsHex(identity.installId)) throw InvalidDataError("Install identity is invalid.");
    if (!Guid::IsHex(identity.provisionalId)) throw InvalidDataError("Provisional identity is invalid.");
    return identity;
}

// Gives whatever went wrong the same error type and keeps the cause in its text.
InstallIdentityData ReadExisting(const files::Path& file) {
    try {
        return ReadAndValidate(file);
    } catch (const std::exception& cause) {
        throw InvalidDataError(
            std::string("Install identity is unreadable; refusing to replace lineage automatically. ") + cause.what());
    }
}

InstallIdentityData Create(const files::Path& file) {
    const files::Path temporary = file.string() + ".tmp";
    const InstallIdentityData drawn{.installId = Guid::New().ToHex(), .provisionalId = Guid::New().ToHex()};
    files::CreateFolders(file.parent_path());
    files::WriteSynced(temporary, RecordJson::Write(drawn));
    // The temporary file is read back and checked before it gets the real name, so a bad write
    // cannot become an identity that later runs refuse.
    const InstallIdentityData written = ReadAndValidate(temporary);
    files::Move(temporary, file);
    createdThisSession = true;
    return written;
}

}  // namespace

const InstallIdentityData& GetOrCreate() {
    if (!*cached) {
        const files::Path file = ProtectedStorageDirectory() / "install-identity.json";
        // The cache is filled only on success, so a call after a failure tries the disk again.
        cached = files::Exists(file) ? ReadExisting(file) : Create(file);
    }
    return **cached;
}

// Stays false until GetOrCreate has run and has had to create the file.
bool WasCreatedThisSession() {
    return *createdThisSession;
}

std::filesystem::path ProtectedStorageDirectory() {
    return platform::DataFolder() / "SK2SaveIntegrity" / "NoBackup";
}

}  // namespace InstallIdentity
