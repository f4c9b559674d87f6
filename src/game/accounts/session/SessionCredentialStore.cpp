#include "game/accounts/session/SessionCredentialStore.h"

#include "engine/core/Log.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/Preferences.h"

SessionCredentialReadResult ProtectedSessionCredentialStore::Read() {
    if (!CredentialStore::Has(kKey)) {
        if (!Preferences::Has(kKey)) return {SessionCredentialReadStatus::NotFound};
        CredentialStore::Write(kKey, Preferences::GetString(kKey));
        Preferences::Delete(kKey);
        Preferences::Save();
    }
    const auto envelope = SessionCredentialCodec::TryDeserialize(CredentialStore::Read(kKey).value_or(""));
    return {envelope ? SessionCredentialReadStatus::Success : SessionCredentialReadStatus::Corrupt, envelope};
}

bool ProtectedSessionCredentialStore::Write(const SessionCredentialEnvelope& envelope) try {
    CredentialStore::Write(kKey, SessionCredentialCodec::Serialize(envelope));
    return true;
} catch (const std::exception& error) {
    Log::Error("[SessionPersistence] {}", error.what());
    return false;
}

void ProtectedSessionCredentialStore::Clear() {
    CredentialStore::Delete(kKey);
    Preferences::Delete(kKey);
    Preferences::Save();
}

std::shared_ptr<ISessionCredentialStore> SessionCredentialStoreFactory::Create() {
    return std::make_shared<ProtectedSessionCredentialStore>();
}
