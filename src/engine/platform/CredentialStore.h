#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Secrets by key, kept in the data folder and encrypted under a key file that only the player's user can read.
/// Every call goes to the disk and throws FileError when that fails.
namespace CredentialStore {

/// True also for a secret that can no longer be decrypted.
bool Has(std::string_view key);
/// Nothing when there is no such secret, or when it was changed or its key file was lost.
std::optional<std::string> Read(std::string_view key);
void Write(std::string_view key, std::string_view secret);
void Delete(std::string_view key);

}  // namespace CredentialStore
