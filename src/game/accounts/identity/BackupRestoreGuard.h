#pragma once

namespace BackupRestoreGuard {

/// Clears a stored session that came with a device backup onto a fresh installation. It acts once a run, and only
/// where the platform knows when the game was installed. Throws when the install identity is unreadable.
void ClearBackupRestoredCredentials();

}  // namespace BackupRestoreGuard
