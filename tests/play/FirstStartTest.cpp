/*
 * Walks through whole sessions by tapping what a player sees: a first start in Arabic up to a
 * drive and a restart, and two drives in a row from the garage. The taps follow the order of the
 * screens, so a window that opens earlier, later or not at all stops the walk. Afterwards the
 * tests look at the scene's name, the object count and the saved settings.
 */
#include <gmock/gmock.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoad.h"
#include "engine/scene/Time.h"
#include "game/common/settings/UnitsManager.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/SavedData.h"
#include "support/GameDriver.h"

namespace {

void EndDrive(GameDriver& game) {
    game.EndDrive();
}

TEST(FirstStart, ANewPlayerGetsFromTheLanguageToADriveAndFindsEverythingAgainAfterARestart) {
    GameDriver game;
    game.Start();
    game.AwaitSight("العربية").Tap("العربية");
    game.Tap("أوافق على شروط الاستخدام").Tap("أوافق على سياسة الخصوصية").Tap("موافقة ومتابعة");
    game.Tap("Policy Tick").Tap("العب كضيف").Tap("متابعة");
    // The Ramadan calendar greets a new player with its gift, and the new car waits for it.
    game.AwaitSight("خذ الهدية");
    game.Await("the rewards window's load", [&] { return !game.Sees("Wait Popup"); });
    game.Tap("خذ الهدية").Tap("Rewards Window/Close");
    game.AwaitSight("سيارة جديدة").Tap("رائع");
    game.AwaitSight("Rent Popup/Later").Tap("Rent Popup/Later");

    game.Tap("Settings").Tap("ميل/س").Drag("settings.music/Track", {0.2f, 0.5f}, {0.6f, 0.5f}).Tap("Back");
    game.Drive("تجوّل حر", "Baramel");
    EXPECT_EQ(scene::Name(), "Baramel_FreeRoam");
    game.RunFor(1);
    const Ref<Object> car = scene::FindWithTag("Player");
    // The position is copied before the gas is pressed, so the distance below is the car's own
    // progress.
    const Vec3 start = car->Position();
    game.Press("Gas").RunFor(3);
    game.Release("Gas");
    EXPECT_GT(glm::distance(car->Position(), start), 5.f);

    game.Tap("pause");
    EXPECT_EQ(Time::Scale(), 0.f);
    game.Tap("متابعة");
    EndDrive(game);
    EXPECT_TRUE(game.Sees("Social Invitation"));

    game.Restart();
    game.AwaitScene("Garage");
    EXPECT_TRUE(game.Sees("العب"));
    // Both settings were changed before the drive, so they must have been saved by the time of the
    // restart.
    EXPECT_TRUE(UnitsManager::IsMPH());
    EXPECT_NEAR(SavedData::PlayerData().music, 0.4f, 0.01f);
}

TEST(RoundTrips, EachLoadsTheMapThatIsMarkedAndLeavesNothingBehind) {
    GameDriver game;
    game.StartInGarage();
    // Sets another scene name beforehand; the drive must still load the scene of the chosen map
    // and mode.
    DataHandler::Instance()->sceneName = "Roleplay";
    game.Tap("Play").Tap("mode.solo").Tap("Drive");
    game.AwaitScene("AlFurousiya_FreeRoam");
    game.RunFor(1);
    EndDrive(game);
    // Counted after the first drive, not before it, so objects that a first drive creates once and
    // keeps belong to the baseline. The second drive must then add none.
    const int objects = scene::ObjectCount();
    EXPECT_TRUE(game.Sees("Social Invitation"));

    game.Tap("Play").Tap("mode.najm").Tap("Investigation/map.title").Drag("Previews", {0.7f, 0.5f}, {0.4f, 0.5f});
    game.Tap("Drive");
    game.AwaitScene("Baramel_Najm Investigation");
    game.RunFor(1);
    EndDrive(game);
    EXPECT_EQ(scene::ObjectCount(), objects);
    // The invitation came after the first drive and must not come again after the second.
    EXPECT_FALSE(game.Sees("Social Invitation"));
}

}  // namespace
