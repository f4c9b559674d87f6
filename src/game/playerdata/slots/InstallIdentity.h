#pragma once

#include <filesystem>
#include <string>

struct InstallIdentityData {
    int schemaVersion = 1;
    std::string installId;      ///< 32 hexadecimal digits
    std::string provisionalId;  ///< 32 hexadecimal digits; names the signed-out save slot

    static void Fields(auto& self, auto&& field) {
        field("schemaVersion", self.schemaVersion);
        field("installId", self.installId);
        field("provisionalId", self.provisionalId);
    }
};

/// Who this installation is. It is made once and never replaced, because the saves descend from it. Main thread only.
namespace InstallIdentity {

/// Throws when the stored identity is unreadable.
const InstallIdentityData& GetOrCreate();
bool WasCreatedThisSession();

/// The folder for what must not be copied to another device.
std::filesystem::path ProtectedStorageDirectory();

}  // namespace InstallIdentity
