/*
 * Drives the garage's settings screen through simulated taps and drags, then checks the result in
 * the visible text, the engine state and the saved data. Most tests share a fixture that owns the
 * game driver and opens the screen before the body runs. Starting the garage a second time within
 * a test stands for a restart, so what is read afterwards must have been kept. The last test
 * builds the rows and the popup by hand on a bare canvas instead.
 */
#include "content/screens/settings/GraphicsPopup.h"
#include "content/screens/settings/SettingRows.h"
#include "engine/Application.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/Settings.h"
#include "engine/render/Quality.h"
#include "engine/render/Sky.h"
#include "game/audio/SoundManager.h"
#include "game/playerdata/SavedData.h"
#include "game/shell/settings/GarageSettingsManager.h"
#include "support/EngineTest.h"
#include "support/GameDriver.h"

namespace {

class SettingsScreen : public testing::Test {
protected:
    SettingsScreen() {
        game.StartInGarage();
        game.Tap("Settings");
    }

    void OpenGraphicsPopup() { game.Tap("settings.graphics").Tap("Edit Graphics"); }

    GameDriver game;
};

TEST_F(SettingsScreen, ChoicesTakeEffectAtOnceAndSurviveARestart) {
    EXPECT_TRUE(game.Sees("FPS"));
    game.Tap("settings.mph").Tap("Edit Controls").Tap("settings.gyro").RunFor(0.5);
    game.Drag("settings.music/Track", {0.8f, 0.5f}, {0.25f, 0.5f});
    game.Tap("settings.graphics").Tap("settings.fps/Off");
    EXPECT_FALSE(game.Sees("FPS"));
    game.Tap("settings.fps/On").RunFor(1);
    EXPECT_NEAR(SoundManager::Instance()->MusicVolume(), 0.25f, 0.01f);
    EXPECT_EQ(game.TextOf("Frame Counter"), "50");

    // The checks below read the screen after a fresh start, so a choice that only changed the
    // running state would fail here.
    game.StartInGarage();
    game.Tap("Settings").RunFor(0.5);
    // With miles chosen, 100 becomes 100 × 0.621371 = 62.1371; a lost unit choice would leave a
    // different number.
    EXPECT_NEAR(UnitsManager::ToDisplaySpeed(100), 62.1371f, 1e-3f);
    EXPECT_TRUE(game.Sees("Gyro") && game.Sees("FPS"));
    EXPECT_EQ(game.TextOf("settings.music/Percent"), "25");
    EXPECT_EQ(game.TextOf("settings.sfx/Percent"), "80");
}

TEST_F(SettingsScreen, AnotherChoiceDoesNotUndoTheShadowsOfTheGraphicsPopup) {
    // The row turns shadows on and the popup then turns them off, so the later FPS tap would
    // expose a row that writes its older On back.
    game.Tap("settings.graphics").Tap("settings.shadows/On").Tap("Edit Graphics").Tap("Graphics Popup/Off");
    game.Tap("Graphics Popup/Close").Tap("settings.fps/Off");
    EXPECT_EQ(Preferences::GetInt("set.shadows"), 0);
    EXPECT_EQ(scene::Find<Sky>()->lighting.shadows, ShadowMode::None);

    game.Tap("settings.shadows/On");
    EXPECT_TRUE(Quality::Current().shadows);
}

TEST_F(SettingsScreen, LevelsWaitForApplyAndAreKeptOverTheRestartThatIsOffered) {
    OpenGraphicsPopup();
    EXPECT_FALSE(game.Sees("Coins"));
    // Nothing has been chosen yet, so Apply cannot be tapped and the driver throws.
    EXPECT_ANY_THROW(game.Tap("Apply"));
    game.Tap("settings.level/Ultra").Tap("settings.textures/Low");
    // Ultra is level 3, and picking it must not change the engine before Apply.
    EXPECT_NE(Quality::Current().level, 3);
    game.Tap("Apply").AwaitSight("Restart Popup");
    EXPECT_EQ(game.TextOf("Levels"), "Ultra | Low");
    EXPECT_EQ(Quality::Current().mipLimit, 2);

    game.Tap("Restart");
    EXPECT_TRUE(Application::IsRestarting());
    game.StartInGarage();
    EXPECT_EQ(Quality::Current().level, 3);
    EXPECT_EQ(Quality::Current().mipLimit, 2);
}

TEST_F(SettingsScreen, ALevelOutsideTheListsNeverReachesTheEngine) {
    const int before = Quality::Current().level;
    // 99 matches no level, and the texture choice gives Apply something to store while the
    // engine's level has to stay as it was.
    SavedData::Record().graphicsSettings = 99;
    OpenGraphicsPopup();
    game.Tap("settings.textures/High").Tap("Apply").AwaitSight("Later").Tap("Later");
    EXPECT_EQ(Quality::Current().level, before);
    EXPECT_EQ(SavedData::Record().texturesSettings, 2);
    EXPECT_TRUE(game.Sees("Coins"));
}

TEST_F(SettingsScreen, LinksOpenTheirConfiguredPages) {
    std::vector<std::string> opened;
    platform::RedirectUrls([&](const std::string& url) { opened.push_back(url); });
    game.Tap("settings.support").Tap("Rate us").Tap("Discord").Tap("settings.privacy/Open");
    // ElementsAre also checks order and count: one page per link, in the order tapped, with no
    // entry for the support tap itself.
    EXPECT_THAT(opened, testing::ElementsAre(testing::EndsWith(Application::kPackageId), Settings::Current().discordUrl,
                                             Settings::Current().privacyUrl));
}

using SettingsWithoutData = EngineTest;

TEST_F(SettingsWithoutData, TheScreenWorksAndTheGraphicsPopupGivesUp) {
    Box& list = ui::Column(ui::ScreenCanvas("Canvas")).Width(1200);
    Ref<GarageSettingsManager> settings;
    {
        const BuildScope scope;
        settings = AddSettingsManager(list);
        AddVolumeRows(list, *settings);
        BuildGraphicsPopup(list, *settings, ui::Label(list));
    }
    Drag("settings.sfx/Track", {0.9f, 0.5f}, {0.5f, 0.5f});
    EXPECT_EQ(TextOf("settings.sfx/Percent"), "50");

    settings->graphicsPopup->SetActive(true);
    // Five seconds outlast the popup's wait for its data, and the count of 1 shows that it reports
    // giving up once rather than every frame.
    RunFor(5);
    EXPECT_EQ(LogWatcher::Count("never became available"), 1);
}

}  // namespace
