/*
 * Checks what happens to local account state when it is rotated, restored, deleted or re-keyed.
 * The credential and restore tests imitate a restart before each step, so that what they see comes
 * from storage and not from memory. The deletion test passes in its own steps and reads the
 * combined result, while the migration test fills a tree store, runs the tool on it and reads the
 * new tables back.
 */
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/accounts/identity/BackupRestoreGuard.h"
#include "game/accounts/identity/GuestCredential.h"
#include "game/accounts/lifecycle/AccountLifecycleOperations.h"
#include "game/accounts/tools/ReplaceKeys.h"
#include "support/EngineTest.h"

using namespace testing;

namespace {

TEST(GuestCredentialFile, ARotatedAwayCredentialNeverComesBack) {
    const TempFolder folder;
    const files::Path file = folder.Path() / "guest-credential.json";
    const files::Path backup = file.string() + ".backup";
    const auto afterRestart = [&] { return GuestCredentialResolver(folder.Path(), [] { return "device id"; }); };
    EXPECT_EQ(afterRestart().Resolve(), "device id");
    afterRestart().Rotate();
    // The second rotation matters: a backup one step behind would hold the first rotated
    // credential, and the check after the main file's removal would fail.
    const std::string rotated = afterRestart().Rotate();
    EXPECT_EQ(files::Read(file), R"({"schemaVersion":1,"credential":")" + rotated + R"("})");

    files::Remove(file);
    EXPECT_EQ(afterRestart().Resolve(), rotated);
    // Now the main file is unreadable and the backup is gone, which leaves the .tmp file as the
    // copy to recover from.
    files::Move(backup, file.string() + ".tmp");
    files::WriteSynced(file, "{");
    EXPECT_EQ(afterRestart().Resolve(), rotated);

    files::Remove(file);
    // A damaged backup still shows that a credential was stored, so resolving must throw:
    // returning the device id would revive the one rotated away.
    files::WriteSynced(backup, R"({"credential":"no GUID"})");
    EXPECT_THAT([&] { afterRestart().Resolve(); },
                ThrowsMessage<std::runtime_error>(HasSubstr("refusing to fall back")));
}

using BackupRestore = EngineTest;

TEST_F(BackupRestore, ClearsTheSessionOnlyOfAFreshInstallation) {
    const auto keepsSession = [&](int64_t installed, int64_t updated, bool newIdentity) {
        Restart();
        if (newIdentity) files::Remove(DataFolder() / "SK2SaveIntegrity");
        platform::Device().firstInstallTime = installed;
        platform::Device().lastUpdateTime = updated;
        // Set anew in each call and before the guard runs, so the result tells whether the guard
        // kept it.
        Preferences::SetString("NakamaToken", "token");
        BackupRestoreGuard::ClearBackupRestoredCredentials();
        return NakamaSessionHolder::HasStoredCredentials();
    };
    // Only the last case clears: times of 0 prove nothing, 6 after 5 is an update, and an
    // integrity file left in place marks a known installation.
    EXPECT_TRUE(keepsSession(0, 0, true));
    EXPECT_TRUE(keepsSession(5, 6, true));
    EXPECT_TRUE(keepsSession(5, 5, false));
    EXPECT_FALSE(keepsSession(5, 5, true));
}

TEST(DeletedAccount, EveryCleanupStepRunsAndEachFailureIsNamed) {
    // The empty exception message must still yield a readable reason, and the third step must
    // succeed after two failures.
    const auto result = AccountLifecycleOperations::CompleteDeletedAccountLocalState(
        [] { throw std::runtime_error(""); }, [] { return false; }, [] { return "new credential"; });
    EXPECT_THAT(result, FieldsAre(false, false, true,
                                  "token cleanup: unknown failure | save cleanup: operation returned false"));
}

using KeyMigration = EngineTest;

TEST_F(KeyMigration, RekeysBothTablesAndSkipsIdsThatAreNoKeys) {
    const JsonTreeStore tree = JsonTreeStore::Default();
    // As a path, "u1/userName" would reach inside the record of u1, and an empty id names no
    // record, so only "a" may move.
    tree.WriteAsync("RegisteredUsers", R"({"a": "{\"userID\":\"u1\",\"userName\":\"amal\"}",
                                           "b": "{\"userID\":\"u1/userName\"}", "c": "{\"userID\":\"\"}"})");
    tree.WriteAsync("UsersData", R"({"a": "{\"playerID\":\"u1\",\"coins\":12}", "b": "{\"coins\":3}"})");
    auto& tool = scene::NewObject("Tool").Add<ReplaceKeys>();
    LogWatcher::ExpectError("cannot be a key");
    tool.MigrateUsers_EmailKey_To_UserIdKey().Result();
    tool.MigrateUsersData_EmailKey_To_UserIdKey().Result();

    EXPECT_EQ(tree.ReadAsync("RegisteredUsersByID").Result().Dump(), R"({"u1":{"userID":"u1","userName":"amal"}})");
    EXPECT_EQ(tree.ReadAsync("UsersDataByID").Result().Size(), 1u);
    // The source rows are JSON held in strings; the migrated ones are real objects, so a path can
    // reach a single field.
    EXPECT_EQ(tree.ReadAsync("UsersDataByID/u1/coins").Result().Int(), 12);
    tool.DeleteUserIDKeyedData();
    tool.CheckCount();
    // Deleting the new table leaves the three source rows untouched.
    EXPECT_EQ(LogWatcher::Count("RegisteredUsers Count: 3") + LogWatcher::Count("RegisteredUsersByID Count: 0"), 2);
}

}  // namespace
