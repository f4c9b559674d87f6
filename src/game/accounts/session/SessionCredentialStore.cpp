/*
 * Keeps one session record per backend in the platform's credential store, under a key derived
 * from the backend's name. The unnamed backend also takes over a record found in the preferences,
 * which is why reading can write.
 */
#include "game/accounts/session/SessionCredentialStore.h"

#include "engine/core/Log.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/Preferences.h"
#include "game/accounts/NakamaSessionHolder.h"

ProtectedSessionCredentialStore::ProtectedSessionCredentialStore(std::string backendName)
    : key(KeyFor(backendName)), privateBackend(backendName.empty()) {}

std::string ProtectedSessionCredentialStore::KeyFor(const std::string& backendName) {
    // An empty name gives the bare key, and `staging` gives the key followed by `@staging`, so
    // sessions of different backends don't overwrite each other.
    return backendName.empty() ? kKey : std::string(kKey) + "@" + backendName;
}

SessionCredentialReadResult ProtectedSessionCredentialStore::Read() {
    if (!CredentialStore::Has(key)) {
        if (!privateBackend || !Preferences::Has(kKey)) return {SessionCredentialReadStatus::NotFound};
        // Copied before the original is deleted, so an exception from the write leaves the
        // preference in place. The text is moved unchecked and validated below like any stored
        // record.
        CredentialStore::Write(key, Preferences::GetString(kKey));
        Preferences::Delete(kKey);
        Preferences::Save();
    }
    const auto envelope = SessionCredentialCodec::TryDeserialize(CredentialStore::Read(key).value_or(""));
    return {envelope ? SessionCredentialReadStatus::Success : SessionCredentialReadStatus::Corrupt, envelope};
}

bool ProtectedSessionCredentialStore::Write(const SessionCredentialEnvelope& envelope) try {
    // `Serialize` throws for an incomplete envelope, so that too ends as a logged error and
    // `false`, with the stored record untouched.
    CredentialStore::Write(key, SessionCredentialCodec::Serialize(envelope));
    return true;
} catch (const std::exception& error) {
    Log::Error("[SessionPersistence] {}", error.what());
    return false;
}

void ProtectedSessionCredentialStore::Clear() {
    CredentialStore::Delete(key);
    if (!privateBackend) return;
    // Without this, the next `Read` would import the old preference and bring the cleared session
    // back.
    Preferences::Delete(kKey);
    Preferences::Save();
}

std::shared_ptr<ISessionCredentialStore> SessionCredentialStoreFactory::Create() {
    return std::make_shared<ProtectedSessionCredentialStore>(NakamaSessionHolder::BackendName());
}
