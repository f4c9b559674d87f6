/*
 * Supplies the credential with which a guest signs in on this device. `Resolve` prefers a
 * credential persisted by an earlier `Rotate` and otherwise falls back to the legacy device ID.
 * `Rotate` draws a new GUID, writes it through verified files and caches it for later calls. The
 * free functions at the end share one resolver per run, and `FindSessionAsync` signs in with what
 * it resolves.
 */
#include "game/accounts/identity/GuestCredential.h"

#include "engine/core/Guid.h"
#include "engine/core/RunLocal.h"
#include "engine/core/Text.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/playerdata/json/RecordJson.h"
#include "game/playerdata/slots/InstallIdentity.h"
#include "game/playerdata/slots/SaveAtomicFile.h"
#include "net/backend/Client.h"

namespace {

constexpr int kDraws = 4;
constexpr char kFallbackIdKey[] = "GuestDeviceId";

struct GuestCredentialData {
    int schemaVersion = 1;
    std::string credential;

    static void Fields(auto& self, auto&& field) {
        field("schemaVersion", self.schemaVersion);
        field("credential", self.credential);
    }
};

// Accepts a GUID bare or within one matching pair of braces or parentheses, which is removed
// before parsing.
std::optional<Guid> ParseGuid(std::string_view text) {
    const bool enclosed =
        (text.starts_with('{') && text.ends_with('}')) || (text.starts_with('(') && text.ends_with(')'));
    return Guid::Parse(enclosed ? text.substr(1, text.size() - 2) : text);
}

std::string NewGuidText() {
    return Guid::New().ToString();
}

// Every failure looks the same here: a missing file, bad JSON, another schema version or a
// credential that is no GUID. `TryLoadPersisted` tells missing from damaged afterwards.
std::optional<std::string> TryRead(const files::Path& file) try {
    const auto data = RecordJson::Read<GuestCredentialData>(files::Read(file));
    if (data.schemaVersion != 1 || !ParseGuid(data.credential)) return std::nullopt;
    return data.credential;
} catch (const std::exception&) {
    return std::nullopt;
}

void VerifyFile(const files::Path& file) {
    if (!TryRead(file)) throw InvalidDataError("Guest credential file is invalid.");
}

std::string LegacyCredential() {
    const std::string deviceId = platform::DeviceId();
    // A device ID that is empty or "n/a" cannot identify a guest, so a generated one takes its
    // place.
    if (!deviceId.empty() && deviceId != "n/a") return deviceId;
    if (Preferences::GetString(kFallbackIdKey).empty()) {
        // Saved at once, so that the next run finds the same ID and the guest keeps the same
        // account.
        Preferences::SetString(kFallbackIdKey, NewGuidText());
        Preferences::Save();
    }
    return Preferences::GetString(kFallbackIdKey);
}

struct InstallResolver : GuestCredentialResolver {
    InstallResolver() : GuestCredentialResolver(InstallIdentity::ProtectedStorageDirectory(), LegacyCredential) {}
};

RunLocal<InstallResolver> resolver;

}  // namespace

GuestCredentialResolver::GuestCredentialResolver(const std::filesystem::path& storageDirectory,
                                                 Provider legacyCredentialProvider, Provider guidProvider)
    : legacyCredentialProvider(std::move(legacyCredentialProvider)),
      guidProvider(guidProvider ? std::move(guidProvider) : NewGuidText) {
    if (Text::IsBlank(storageDirectory.string())) {
        throw std::invalid_argument("Guest credential storage directory is required.");
    }
    if (!this->legacyCredentialProvider) throw std::invalid_argument("legacyCredentialProvider");
    // Made absolute so that a later change of working directory cannot move the files.
    path = std::filesystem::absolute(storageDirectory) / "guest-credential.json";
    tempPath = path.string() + ".tmp";
    backupPath = path.string() + ".backup";
}

// Only a persisted credential is cached. The legacy one is asked for at each call and never
// written to the credential file.
std::string GuestCredentialResolver::Resolve() {
    if (!cachedRotatedCredential) cachedRotatedCredential = TryLoadPersisted();
    if (cachedRotatedCredential) return *cachedRotatedCredential;
    std::string legacy = legacyCredentialProvider();
    if (Text::IsBlank(legacy)) throw InvalidDataError("Legacy guest credential is unavailable.");
    return legacy;
}

std::string GuestCredentialResolver::Rotate() {
    // Resolving first means that unreadable credential files stop the rotation with an exception
    // before anything is overwritten.
    const std::string credential = DrawOtherThan(Resolve());
    const std::string text = RecordJson::Write(GuestCredentialData{.credential = credential});
    // Twice, so that the backup holds the new credential too, and no recovery can bring back the old one.
    SaveAtomicFile::WriteVerified(path, tempPath, backupPath, text, VerifyFile);
    SaveAtomicFile::WriteVerified(path, tempPath, backupPath, text, VerifyFile);
    cachedRotatedCredential = credential;
    return credential;
}

// Tries the main file, then the temporary one, then the backup, and repairs the main file from
// whichever is readable. The temporary file is moved, but the backup is copied so that it remains.
std::optional<std::string> GuestCredentialResolver::TryLoadPersisted() const {
    if (const auto credential = TryRead(path)) return credential;
    if (const auto credential = TryRead(tempPath)) {
        files::Move(tempPath, path);
        return credential;
    }
    if (const auto credential = TryRead(backupPath)) {
        files::WriteAtomically(path, files::Read(backupPath));
        return credential;
    }
    // An empty result must mean that none of the three files exists. If one does but cannot be
    // read, falling back would sign the guest in to a different account.
    if (files::Exists(path) || files::Exists(tempPath) || files::Exists(backupPath)) {
        throw InvalidDataError(
            "Persisted guest credential is unreadable; refusing to fall back to the legacy identity.");
    }
    return std::nullopt;
}

// Allows four draws, passing over text that is no GUID or equals the current credential. Case is
// ignored, as a legacy ID may be the same GUID in capitals.
std::string GuestCredentialResolver::DrawOtherThan(const std::string& current) const {
    for (int draw = 0; draw < kDraws; ++draw) {
        const auto guid = ParseGuid(guidProvider());
        if (guid && !Text::EqualsIgnoreCase(guid->ToString(), current)) return guid->ToString();
    }
    throw InvalidDataError("A new guest credential GUID could not be generated.");
}

std::string GuestCredential::Resolve() {
    return resolver->Resolve();
}

std::string GuestCredential::Rotate() {
    return resolver->Rotate();
}

// Looks for an existing account without creating one. Null means that the backend knows no account
// for this credential; other failures reach the caller, so a lost connection is not mistaken for a
// new guest.
Task<backend::SessionPtr> GuestCredential::FindSessionAsync() {
    try {
        co_return co_await NakamaSessionHolder::NakamaClient()->SignInWithDevice(Resolve(), backend::IfUnknown::Refuse);
    } catch (const backend::BackendError& error) {
        if (!error.IsNotFound()) throw;
    }
    co_return nullptr;
}
