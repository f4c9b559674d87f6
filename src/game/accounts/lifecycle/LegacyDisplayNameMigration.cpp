/*
 * Shows a rename note kept in the preferences under the user's id, then deletes it. The first call
 * also sets up a watcher that calls the same function after scene loads, so a note that could not
 * be shown yet gets another chance. The note has two entries, the new name and the reason, and the
 * reason selects the message.
 */
#include "game/accounts/lifecycle/LegacyDisplayNameMigration.h"

#include "engine/core/RunLocal.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneLoad.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/accounts/lifecycle/AccountLifecycleMessages.h"
#include "game/common/popups/AlertManager.h"

namespace {

struct SceneWatcher : Referable {
    SceneWatcher() {
        scene::OnLoaded.Add(*this,
                            [](const std::string&) { LegacyDisplayNameMigrationNotice::TryShowForActiveSession(); });
    }
};

RunLocal<SceneWatcher> sceneWatcher;

}  // namespace

void LegacyDisplayNameMigrationNotice::TryShowForActiveSession() {
    // Reached before the early return below, so the watcher exists even when this call can't show
    // anything.
    [[maybe_unused]] const SceneWatcher& startedOnFirstUse = *sceneWatcher;
    const std::string userId = NakamaSessionHolder::UserId();
    const std::string nameKey = "sk2.nameMigration.notice." + userId;
    const std::string reasonKey = "sk2.nameMigration.noticeReason." + userId;
    const std::string claimedName = Preferences::GetString(nameKey);
    // Returning here leaves the note stored for a later call.
    if (userId.empty() || claimedName.empty() || !AlertManager::instance) return;

    // Any reason other than `unified`, a missing one included, gives the message about a taken
    // name. The note is deleted after the alert, so an exception from the alert does not lose it.
    AlertManager::instance->Alert(Preferences::GetString(reasonKey) == "unified"
                                      ? AccountLifecycleMessages::PlayerNameUnified(claimedName)
                                      : AccountLifecycleMessages::LegacyPlayerNameChanged(claimedName));
    Preferences::Delete(nameKey);
    Preferences::Delete(reasonKey);
    Preferences::Save();
}
