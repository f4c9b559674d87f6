/*
 * Drops stored session tokens when the install identity is new, yet credentials already exist.
 */
#include "game/accounts/identity/BackupRestoreGuard.h"

#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/platform/Device.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/playerdata/slots/InstallIdentity.h"

namespace {

RunLocal<bool> ran;

}  // namespace

void BackupRestoreGuard::ClearBackupRestoredCredentials() {
    if (std::exchange(*ran, true)) return;
    // Must run before `WasCreatedThisSession` is asked, since a missing identity is created here.
    InstallIdentity::GetOrCreate();
    const DeviceFigures& device = platform::Device();
    // Equal times mean no update since installation. A time of 0 counts as unknown, and nothing is
    // cleared.
    const bool neverUpdated = device.firstInstallTime > 0 && device.firstInstallTime == device.lastUpdateTime;
    if (!InstallIdentity::WasCreatedThisSession() || !neverUpdated || !NakamaSessionHolder::HasStoredCredentials())
        return;
    Log::Warning(
        "[SaveIntegrity] Fresh install carries backup-restored session credentials — clearing them so authentication "
        "starts cleanly.");
    NakamaSessionHolder::ClearTokens();
}
