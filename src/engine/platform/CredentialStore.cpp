/*
 * Seals each secret with one master key that all of them share, and stores it in a file of its
 * own. Reading treats a missing or unusable key as a lost secret, while writing creates a new one.
 */
#include "engine/platform/CredentialStore.h"

#include "engine/core/Crypto.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"

namespace {

files::Path KeyFile() {
    return platform::DataFolder() / "credentials.key";
}

files::Path SecretFile(std::string_view key) {
    // Hashing gives a valid file name of fixed length, whatever characters the key contains.
    return platform::DataFolder() / "Credentials" / Crypto::Sha256Hex(key);
}

std::optional<std::string> ReadMasterKey() {
    std::optional<std::string> masterKey = files::ReadIfPresent(KeyFile());
    // A key of the wrong size counts as missing, so the next Write replaces it and secrets sealed
    // earlier become unreadable.
    return masterKey && masterKey->size() == Crypto::kAesKeySize ? masterKey : std::nullopt;
}

}  // namespace

bool CredentialStore::Has(std::string_view key) {
    return files::Exists(SecretFile(key));
}

std::optional<std::string> CredentialStore::Read(std::string_view key) {
    const std::optional<std::string> sealed = files::ReadIfPresent(SecretFile(key));
    if (!sealed) return {};
    const std::optional<std::string> masterKey = ReadMasterKey();
    std::optional<std::string> secret = masterKey ? Crypto::Unseal(*masterKey, *sealed) : std::nullopt;
    if (!secret) Log::Warning("[CredentialStore] \"{}\" cannot be decrypted and is ignored.", key);
    return secret;
}

void CredentialStore::Write(std::string_view key, std::string_view secret) {
    std::optional<std::string> masterKey = ReadMasterKey();
    if (!masterKey) {
        masterKey = Crypto::RandomBytes(Crypto::kAesKeySize);
        // The key is stored first, so no secret is written under a key that was never saved.
        files::WriteAtomically(KeyFile(), *masterKey);
    }
    files::WriteAtomically(SecretFile(key), Crypto::Seal(*masterKey, secret));
}

void CredentialStore::Delete(std::string_view key) {
    files::Remove(SecretFile(key));
}
