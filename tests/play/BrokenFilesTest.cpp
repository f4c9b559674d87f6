/*
 * Damages files in a game's data folder between two runs and checks what the next start makes of
 * them. The fixture plays once and quits, so a test edits the files while the game is down, then
 * starts it again and looks at the player's coins, the screen and what lies on disk. The 4'321
 * coins are the mark of progress that survived. A separate test loads settings straight from a
 * temporary folder, without a game.
 */
#include <gmock/gmock.h>

#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "game/playerdata/SavedData.h"
#include "support/GameDriver.h"
#include "support/LogWatcher.h"

namespace {

using testing::HasSubstr;

/// A game that was played once, and whose files were then damaged before the next start.
class BrokenFiles : public testing::Test {
protected:
    void SetUp() override {
        game.StartInGarage({.coins = 4'321});
        game.Restart();
        game.Quit();
    }

    std::filesystem::path File(const char* name) const { return game.DataFolder() / name; }

    GameDriver game;
};

TEST_F(BrokenFiles, AnUnreadableRegistryOfAccountsGivesWayToItsBackup) {
    // Without a backup the recovery below could not work, so the test stops here instead of
    // failing later for a less clear reason.
    ASSERT_TRUE(files::Exists(File("SaveSlots/Backups/AccountSlots.backup.json")));
    // The hex escape ends at the g, which is no hex digit, so the file holds the byte 1 followed
    // by the word.
    files::WriteAtomically(File("SaveSlots/AccountSlots.json"), "\x01garbage");
    files::WriteAtomically(File("SaveSlots/DeviceSettings.json"), "{\"schemaVersion\": ");

    game.StartInGarage();
    EXPECT_EQ(SavedData::PlayerData().coins, 4'321);
    EXPECT_EQ(files::Read(File("SaveSlots/AccountSlots.json.broken")), "\x01garbage");
    EXPECT_EQ(LogWatcher::Count("DeviceSettings.json is unreadable"), 1);
}

TEST_F(BrokenFiles, ARegistryWhoseBackupIsUnreadableTooStopsTheGameWithItsNameOnScreen) {
    files::WriteAtomically(File("SaveSlots/AccountSlots.json"), "garbage");
    files::WriteAtomically(File("SaveSlots/Backups/AccountSlots.backup.json"), "more garbage");
    LogWatcher::ExpectError("Could not secure local state");
    LogWatcher::AllowError("unreadable");
    LogWatcher::AllowError("Local Save FAILED");
    game.Start();
    game.AwaitSight("Alert");
    EXPECT_THAT(game.TextOf("Alert/Message"), HasSubstr("AccountSlots.json"));
    // With no backup to put in its place, the damaged registry keeps its own name and its bytes.
    EXPECT_EQ(files::Read(File("SaveSlots/AccountSlots.json")), "garbage");
}

TEST_F(BrokenFiles, AFolderInThePlaceOfThePreferencesIsSetAside) {
    // The file goes first, since create_directories fails where a regular file already has the
    // name.
    files::Remove(File("preferences.json"));
    std::filesystem::create_directories(File("preferences.json") / "inside");
    game.StartInGarage();
    EXPECT_EQ(SavedData::PlayerData().coins, 4'321);
    EXPECT_TRUE(std::filesystem::is_directory(File("preferences.json.broken")));
}

TEST_F(BrokenFiles, AnUnreadableServerDatabaseLeavesTheLocalProgressToPlayWith) {
    // Read once before the loop: the first pass overwrites the file, and the second needs the
    // original bytes to cut.
    const std::string database = files::Read(File("Server/backend.sqlite"));
    for (const std::string& damaged : {std::string("SQLite format 3 but not really"), database.substr(0, 3000)}) {
        files::WriteAtomically(File("Server/backend.sqlite"), damaged);
        game.StartInGarage();
        EXPECT_EQ(SavedData::PlayerData().coins, 4'321);
        EXPECT_THAT(game.TextOf("Alert/Message"), HasSubstr("backend.sqlite"));
        EXPECT_EQ(files::Read(File("Server/backend.sqlite")), damaged);
        game.Tap("Alert/common.ok");
        game.Drive();
        game.AwaitSight("Gas");
        // The game is down again before the next pass writes its damage.
        game.Quit();
    }
}

TEST(BrokenSettings, AFolderInThePlaceOfTheSettingsGivesTheDefaults) {
    const TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "settings.json" / "inside");
    EXPECT_EQ(Settings::Load(folder.Path() / "settings.json").roomsAddress, "");
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "settings.json.broken"));
}

}  // namespace
