/*
 * Pictures the garage and its notices, the choice of modes and maps, the settings and the pause
 * menu. Most screens are reached by taps, as a player would reach them; a few notices are called
 * up directly from the code.
 */
#include "engine/scene/SceneLoad.h"
#include "game/common/popups/GenericPopup.h"
#include "game/shell/helpers/TikTokPanel.h"
#include "game/shell/hub/GarageManager.h"
#include "tour/Tour.h"

TEST_P(Tour, Garage) {
    game.StartInGarage({.coins = 12'500, .gold = 340, .keys = 7, .xp = 1'820});
    Shoot("garage");
    // The notice is raised by hand, with no new car needed, and has to be closed before the next
    // one is shown.
    GarageManager::Instance()->ShowNewCarAddedPanel();
    Shoot("new-car");
    game.Tap("New Car Popup/Close");
    GenericPopup::Instance()->ShowPopup(AlertEnum::InternetConnection);
    Shoot("no-internet");

    // The mark is set before the garage loads again, and the invitation is awaited only after that
    // load.
    TikTokPanel::SetPlayerPlayed();
    scene::Load("Garage");
    game.AwaitSight("Social Invitation");
    Shoot("social-invitation");
}

TEST_P(Tour, Modes) {
    game.StartInGarage();
    game.Tap("Play");
    Shoot("modes");
    game.Tap("mode.challenges");
    Shoot("challenge-modes");
    game.Tap("Back").Tap("mode.najm");
    Shoot("investigation");
    game.Tap("map.title").Tap("City");
    Shoot("maps");
}

TEST_P(Tour, Settings) {
    game.StartInGarage();
    game.Tap("Settings");
    Shoot("settings-gameplay");
    game.Tap("Edit Controls");
    Shoot("settings-controls");
    game.Tap("Controls Popup/Close").Tap("settings.account");
    Shoot("settings-account");
    game.Tap("settings.support");
    Shoot("settings-support");
    game.Tap("settings.graphics");
    Shoot("settings-graphics");
    game.Tap("Edit Graphics").Tap("settings.level/High");
    Shoot("settings-quality");
    game.Tap("common.apply");
    Shoot("settings-restart");
}

TEST_P(Tour, PauseMenu) {
    game.StartInGarage();
    game.Drive();
    game.Tap("pause");
    Shoot("pause");
    // The pause menu is left first, because the settings pictured next are opened from the drive
    // itself.
    game.Tap("pause.resume").Tap("settings");
    Shoot("drive-settings");
    game.Tap("Settings Panel/Close").Tap("pause").Tap("pause.end").AwaitSight("Results");
    Shoot("results", 3);
}
