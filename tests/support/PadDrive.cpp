/*
 * Assembles a solo drive by hand on a generated pad and then lets the virtual clock run. The
 * managers come first, then the driver's view, whose slots the fuel display is built into. The
 * accessors go through `session`, so they need `BeginDrive` to have run.
 */
#include "support/PadDrive.h"

#include "content/cars/Cars.h"
#include "content/scenes/DriveScene.h"
#include "content/scenes/DriverView.h"
#include "content/scenes/StreetScoring.h"
#include "content/screens/drive/FuelHud.h"
#include "content/screens/drive/PauseMenu.h"
#include "engine/scene/BuildScope.h"
#include "engine/ui/Ui.h"
#include "game/online/LobbyManager.h"
#include "game/playerdata/DataHandler.h"
#include "game/shell/session/GameManager.h"
#include "game/shell/session/UIManager.h"
#include "support/TestDriver.h"

void PadDrive::BeginDrive(bool withCar) {
    LobbyManager::isSolo = true;
    scene::NewManager<DataHandler>();
    {
        // The inner block ends the build scope before the clock is run below.
        const BuildScope scope;
        const MapLayout map{.root = TestDriver::BuildPad()};
        session = scene::NewManager<GameManager>();
        session->Cars = {cars::DrivingForm(0)};
        session->spawnPoint = scene::NewObject("Spawn", {{0.f, 0.1f, 0.f}});
        session->spawnPoint->tag = "RespawnPoint";
        // Left disabled without a car; a test enables the session later to bring one.
        session->SetEnabled(withCar);

        DriveScene drive{map, *session, scene::NewManager<UIManager>(), ui::HudCanvas("UICanvas")};
        drive.menu.gameManager = session;
        BuildPauseMenu(drive.menu);
        // The slots are kept twice: in the member for the tests, and in `drive` for the builders
        // that follow.
        drive.slots = slots = BuildDriverView(drive);
        BuildStreetScoring(drive);
        BuildFuelHud(drive.map, drive.slots);
    }
    RunFor(0.7);
}

void PadDrive::SpeedUpTo(float kmh) {
    // The speed must exceed the target, so the gas is released slightly above it, not exactly at
    // it.
    Press("Gas").Await("speed", [&] { return Vehicle().getKMHSpeed() > kmh; });
    Release("Gas");
}

Object& PadDrive::Car() const {
    // Needs a car in the session: after `BeginDrive(false)`, enable the session first.
    return *session->car;
}

Durvane::Vehicle& PadDrive::Vehicle() const {
    return *Car().Get<Durvane::Vehicle>();
}
