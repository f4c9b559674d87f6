#pragma once

/// Early versions renamed some players, and left a note in the preferences to tell them so.
namespace LegacyDisplayNameMigrationNotice {

/// Shows the signed-in user's note, once. While there is no alert popup, it tries again after each scene load.
void TryShowForActiveSession();

}  // namespace LegacyDisplayNameMigrationNotice

namespace LegacyDisplayNameMigrationRuntime {

inline void TryStartForActiveSession() {
    LegacyDisplayNameMigrationNotice::TryShowForActiveSession();
}

}  // namespace LegacyDisplayNameMigrationRuntime
