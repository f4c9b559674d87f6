/*
 * Follows the daily rent popup over two garage visits and a restart, checking that it waits for
 * the other popups, stays away once dismissed and returns the next day. Saved preferences and the
 * clock carry the state between these steps, so their order matters.
 */
#include <gmock/gmock.h>

#include "engine/core/Clock.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneLoad.h"
#include "game/common/SceneNames.h"
#include "game/economy/rental/DailyRentPopupController.h"
#include "game/garage/showroom/CarSelectionManager.h"
#include "game/playerdata/SavedData.h"
#include "game/shell/hub/GarageManager.h"
#include "support/GameDriver.h"

namespace {

/// Opens the garage anew, as a visit whose popups are all due.
void VisitGarage(GameDriver& game, int visit) {
    // Stored as one less than the visit and before the scene loads, so visit 1 starts from a count
    // of 0.
    Preferences::SetInt("GarageOpenCount", visit - 1);
    scene::Load(SceneNames::kGarage);
    game.AwaitScene(SceneNames::kGarage);
}

TEST(RentPopup, AFirstVisitShowsItAfterTheOtherPopupsAndOnlyOnceADay) {
    GameDriver game;
    game.keepsRentPopupAway = false;
    game.StartInGarage();
    SavedData::PlayerData().XP = 45;  // level 2, to be claimed
    // Without a stored day of dismissal the popup is due.
    Preferences::Delete(DailyRentPopupController::kDismissedDayKey);
    VisitGarage(game, 1);
    game.AwaitSight("New Car Popup").AwaitSight("Level Up");
    game.RunFor(2);
    EXPECT_FALSE(game.Sees("Rent Popup/Rent Now"));
    game.Tap("Level Up/Close").Tap("New Car Popup/Close");
    game.AwaitSight("Rent Popup/Rent Now", 3);
    game.RunFor(6);  // it closes by itself, which counts as dismissed
    EXPECT_FALSE(game.Sees("Rent Popup/Rent Now"));
    EXPECT_TRUE(game.CanTap("Play"));

    game.Restart();
    game.SignInAsGuest();
    game.AwaitScene(SceneNames::kGarage);
    // Three seconds is as long as the popup was given to appear before, so its absence now is due
    // to the dismissal.
    game.RunFor(3);
    EXPECT_FALSE(game.Sees("Rent Popup/Rent Now"));

    Clock::Advance(24 * 3600);
    VisitGarage(game, 2);
    game.AwaitSight("Rent Popup/Rent Now", 3).Tap("Rent Popup/Rent Now");
    game.AwaitSight("Showroom");
    const CarSelectionManager& showroom = *GarageManager::Instance()->carSelectionManager;
    EXPECT_FALSE(showroom.CurrentCarIsOwned());
    EXPECT_TRUE(game.CanTap("Rent"));
}

}  // namespace
