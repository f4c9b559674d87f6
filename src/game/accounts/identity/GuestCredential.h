#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "net/backend/Session.h"

/// Finds and replaces the guest credential in one folder. Until its first rotation there is no file, and the legacy
/// provider names the credential. Failures throw.
class GuestCredentialResolver {
public:
    using Provider = std::function<std::string()>;

    /// `guidProvider` draws the new credentials; random by default.
    GuestCredentialResolver(const std::filesystem::path& storageDirectory, Provider legacyCredentialProvider,
                            Provider guidProvider = {});

    /// Mends a damaged file from its temporary copy or its backup. With no good copy it throws: falling back would
    /// reopen the account that a rotation left.
    std::string Resolve();
    std::string Rotate();

private:
    std::optional<std::string> TryLoadPersisted() const;
    std::string DrawOtherThan(const std::string& current) const;

    std::filesystem::path path;
    std::filesystem::path tempPath;
    std::filesystem::path backupPath;
    Provider legacyCredentialProvider;
    Provider guidProvider;
    std::optional<std::string> cachedRotatedCredential;
};

/// The device id with which this installation's guest signs in. It is a login secret: never log or show it.
namespace GuestCredential {

std::string Resolve();

/// Replaces it, so that the next guest gets a new account instead of one that was upgraded or deleted.
std::string Rotate();

/// A session of the account that it opens, which is not made current; null when it opens none.
Task<backend::SessionPtr> FindSessionAsync();

}  // namespace GuestCredential
