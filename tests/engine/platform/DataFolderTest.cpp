/*
 * Checks what the game keeps in its data folder across restarts: preferences, device id, settings
 * and credentials. Restart stands for ending the program and starting it again on the same folder,
 * so what a test reads afterwards has come from disk. Broken preferences are put aside, whereas
 * broken settings stop the start with an error that names the field.
 */
#include <gmock/gmock.h>

#include "engine/core/JsonNode.h"
#include "engine/core/RunLocal.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "support/TempFolder.h"

using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

class DataFolder : public testing::Test {
protected:
    void SetUp() override { Restart(); }

    void Restart() {
        // Has to come first: it drops what the previous run held in memory and gives up the
        // folder, which OpenDataFolder refuses while it is still in use. It also lets a test
        // restart again after a start that threw.
        RunLocalBase::ResetAll();
        platform::OpenDataFolder(path);
    }

    TempFolder folder;
    // Initialised from the folder, so it must stay declared after it.
    files::Path path = folder.Path() / "player";
};

TEST_F(DataFolder, RefusesASecondGame) {
    // SetUp has already opened this folder, so a second opening without a reset looks like another
    // running game.
    EXPECT_THAT([&] { platform::OpenDataFolder(path); },
                ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
}

TEST_F(DataFolder, KeepsPreferencesAndTheDeviceId) {
    const std::string deviceId = platform::DeviceId();
    Preferences::SetInt("whole", 1);
    // A whole number stored as a float: it must come back as a float, and GetInt must answer with
    // its default instead of converting it.
    Preferences::SetFloat("volume", 1.f);
    Preferences::SetString("name", "سائق");
    ASSERT_TRUE(Preferences::Save());
    Restart();
    EXPECT_EQ(platform::DeviceId(), deviceId);
    EXPECT_EQ(Preferences::GetInt("whole"), 1);
    EXPECT_EQ(Preferences::GetFloat("volume"), 1.f);
    EXPECT_EQ(Preferences::GetInt("volume", 7), 7);
    EXPECT_EQ(Preferences::GetString("name"), "سائق");
}

TEST_F(DataFolder, SetsBrokenPreferencesAside) {
    // JSON cut off in the middle, as an interrupted write might leave it.
    files::WriteAtomically(path / "preferences.json", "{\"lang\": ");
    Restart();
    EXPECT_FALSE(Preferences::Has("lang"));
    // The damaged text is kept under another name, so nothing is lost when new preferences are
    // saved.
    EXPECT_EQ(files::Read(path / "preferences.json.broken"), "{\"lang\": ");
}

TEST_F(DataFolder, ReadsSettingsAndNamesABrokenField) {
    files::WriteAtomically(path / "settings.json", R"({"roomsAddress": "10.0.0.2"})");
    Restart();
    EXPECT_EQ(Settings::Current().roomsAddress, "10.0.0.2");
    // A number where text is expected must be refused and not converted.
    files::WriteAtomically(path / "settings.json", R"({"roomsAddress": 7351})");
    EXPECT_THAT([&] { Restart(); },
                ThrowsMessage<JsonError>(HasSubstr("settings.json: roomsAddress must be a string")));
    files::WriteAtomically(path / "settings.json", R"({"standInAds": "some"})");
    EXPECT_THAT([&] { Restart(); }, ThrowsMessage<JsonError>(HasSubstr("standInAds must be")));
}

TEST_F(DataFolder, KeepsCredentialsEncryptedAndPrivate) {
    using std::filesystem::perms;
    CredentialStore::Write("session", "very secret token");
    Restart();
    EXPECT_EQ(CredentialStore::Read("session"), "very secret token");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
        // Covers subfolders as well as files: neither the group nor others may have any
        // permission.
        EXPECT_EQ(entry.status().permissions() & (perms::group_all | perms::others_all), perms::none);
        if (entry.is_regular_file()) EXPECT_THAT(files::Read(entry), Not(HasSubstr("very secret")));
    }
    files::Remove(path / "credentials.key");
    // Without its key the stored credential cannot be decrypted, which must read as absent and not
    // throw.
    EXPECT_FALSE(CredentialStore::Read("session"));
}

TEST(Desktop, OpensOnlyWebAndMailAddresses) {
    std::vector<std::string> opened;
    // The recorder takes the place of the system's opener, so the test launches no browser.
    platform::RedirectUrls([&](const std::string& url) { opened.push_back(url); });
    // Besides a local file and an empty string, the list holds text that a command-line opener
    // could take for an option.
    for (const char* url : {"file:///etc/passwd", "--help", "", "https://example.org/terms"}) platform::OpenUrl(url);
    EXPECT_THAT(opened, testing::ElementsAre("https://example.org/terms"));
}
