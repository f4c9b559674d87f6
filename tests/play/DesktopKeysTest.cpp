/*
 * Strokes Escape in the garage and in a drive, and checks after each stroke that exactly one layer
 * has closed: a text field's focus, a popup, a page or the pause. Most checks come in pairs, one
 * for what must be gone and one for what must still be there.
 */
#include <gmock/gmock.h>

#include "engine/input/InputFeed.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneLoad.h"
#include "engine/scene/Time.h"
#include "game/common/SceneNames.h"
#include "game/economy/rental/DailyRentPopupController.h"
#include "game/playerdata/SavedData.h"
#include "support/GameDriver.h"

namespace {

TEST(BackKey, ClosesTheTopmostPopupThenItsPageAndNothingMore) {
    GameDriver game;
    game.StartInGarage({.coins = 10'000});
    game.Tap("Cars").Tap("car slot 1").Tap("Buy").AwaitSight("Confirm Popup");
    game.Stroke(Key::Escape);
    EXPECT_FALSE(game.Sees("Confirm Popup"));  // Cancelled: nothing bought.
    EXPECT_EQ(SavedData::PlayerData().coins, 10'000);
    EXPECT_TRUE(game.Sees("Showroom"));
    game.Stroke(Key::Escape);
    EXPECT_FALSE(game.Sees("Showroom"));
    // With no popup or page left, a further stroke must leave the menu as it is.
    game.Stroke(Key::Escape);
    EXPECT_TRUE(game.Sees("Cars"));  // The main menu has no back.

    game.Tap("Settings").Tap("Edit Controls").Stroke(Key::Escape);
    EXPECT_FALSE(game.Sees("Controls Popup"));
    EXPECT_TRUE(game.Sees("Settings Page"));
    game.Stroke(Key::Escape);
    EXPECT_FALSE(game.Sees("Settings Page"));
}

TEST(BackKey, DismissesTheGaragePopupsOfAFirstVisitOneByOne) {
    GameDriver game;
    // Cleared before the garage starts, since the last part of this test needs the rent popup to
    // appear.
    game.keepsRentPopupAway = false;
    game.StartInGarage();
    SavedData::PlayerData().XP = 45;  // a level to be claimed
    Preferences::Delete(DailyRentPopupController::kDismissedDayKey);
    Preferences::SetInt("GarageOpenCount", 0);
    // The garage is already open when the saved state is changed, so it is loaded again to start
    // from that state.
    scene::Load(SceneNames::kGarage);
    game.AwaitScene(SceneNames::kGarage);
    game.AwaitSight("New Car Popup").AwaitSight("Level Up");
    // Two popups are up at once; the first stroke must take Level Up and leave the other.
    game.Stroke(Key::Escape);
    EXPECT_FALSE(game.Sees("Level Up"));
    EXPECT_TRUE(game.Sees("New Car Popup"));
    game.Stroke(Key::Escape);
    EXPECT_FALSE(game.Sees("New Car Popup"));
    game.AwaitSight("Rent Popup/Later", 3).Stroke(Key::Escape);
    game.RunFor(1);
    EXPECT_FALSE(game.Sees("Rent Popup/Later"));  // later, as its button says: not to the showroom
    EXPECT_FALSE(game.Sees("Showroom"));
    EXPECT_TRUE(game.CanTap("Play"));
}

TEST(BackKey, InATextFieldOnlyLeavesTheField) {
    GameDriver game;
    game.StartInGarage();
    game.Tap("Play").Tap("online.title").Type("Rooms Address", "10.0.0");
    // The first stroke is spent on the field being typed in, and only the second closes the page.
    game.Stroke(Key::Escape);
    EXPECT_TRUE(game.Sees("Online Modes"));
    game.Stroke(Key::Escape);
    EXPECT_FALSE(game.Sees("Online Modes"));
}

TEST(BackKey, PausesADriveAndResumesIt) {
    GameDriver game;
    game.StartInGarage();
    game.Drive();
    game.AwaitSight("Gas").Stroke(Key::Escape);
    EXPECT_TRUE(game.Sees("Pause Panel"));
    EXPECT_EQ(Time::Scale(), 0.f);
    game.Stroke(Key::Escape);
    EXPECT_FALSE(game.Sees("Pause Panel"));
    // Resuming has to restore the time scale as well as hide the panel, or the drive would stay
    // frozen.
    EXPECT_EQ(Time::Scale(), 1.f);
}

}  // namespace
