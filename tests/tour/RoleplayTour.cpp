/*
 * Takes the online roleplay mode from its lobby to a shared drive. The lobby test fills the room
 * list with scripted guests and joins one of their rooms. The driving test hosts a room itself and
 * adds a raw peer, which has to send its own role, car and stream values before the HUD offers an
 * arrest. From there the test calls HUD methods directly, so one game can show the outcomes of
 * both roles.
 */
#include "content/cars/Cars.h"
#include "engine/math/Rotation.h"
#include "engine/scene/Scene.h"
#include "game/common/EventHandler.h"
#include "game/driverview/cameras/OrbitFreeCamera.h"
#include "game/online/PlayerRole.h"
#include "game/online/roleplay/PlayerArrestManager.h"
#include "game/online/roleplay/RoleplayHUD.h"
#include "game/online/roleplay/RoleplayManager.h"
#include "game/playerdata/DataHandler.h"
#include "game/shell/session/GameManager.h"
#include "net/rooms/Client.h"
#include "support/OnlineGame.h"
#include "support/RawRoomPeer.h"
#include "tour/Tour.h"

TEST_P(Tour, RoleplayLobby) {
    game.StartInGarage();
    OnlineGame online(game);
    game.Tap("Play").Tap("online.title").Tap("Online Modes/online.roleplay");
    Shoot("roleplay-card");
    game.Tap("online.go");
    game.Await("the lobby", [this] { return game.Sees("Roleplay Lobby"); });
    Shoot("roleplay-lobby");

    game.Tap("New Room").Type("Room Name", "Night run").Tap("Create");
    Shoot("roleplay-create-alert");
    game.Tap("Create Room/Close");

    // Two police players are in the room already.
    RoomGuest& host = online.Host("Faisal", "Dunes", "Roleplay", "", 4, "Roleplay");
    host.SetPlayerProperties({{"Role", int32_t{1}}});
    // The second room has an Arabic host and room name, so the list shows both scripts in either
    // language.
    online.Host("سلطان", "دورية الليل", "Roleplay", "", 4, "Roleplay");
    RoomGuest& second = online.Guest("Omar", "Roleplay");
    second.JoinRoom("Dunes");
    // Omar has to be in the room before his role is set on the next line.
    online.Wait([&] { return second.InRoom(); });
    second.SetPlayerProperties({{"Role", int32_t{1}}});
    // The host and Omar make two of the four places, so this text shows that the lobby has caught
    // up with both.
    online.Wait([&] { return game.Sees("2 / 4"); });
    Shoot("roleplay-lobby-rooms");
    game.Tap("Room: Dunes/online.join");
    game.AwaitSight("Role Panel");
    Shoot("roleplay-role-panel");
    game.Tap("Drifter");
    Shoot("roleplay-role-picked");
    game.Tap("Continue").AwaitSight("Waiting Room");
    Shoot("roleplay-waiting-room");
}

/// The game plays a police player; Omar, a drifter, waits in his car ahead of it.
TEST_P(Tour, RoleplayDrive) {
    game.StartInGarage();
    OnlineGame online(game);
    game.Tap("Play").Tap("online.title").Tap("Online Modes/online.roleplay").Tap("online.go");
    game.AwaitSight("Roleplay Lobby/New Room").Tap("New Room").Type("Room Name", "Dunes").Type("New Code", "7351");
    game.Tap("Pick Police").Tap("Create").AwaitSight("Waiting Room");
    RawRoomPeer omar(online.ServerPort());
    omar.Join("Dunes", "Omar", "7351");
    // The raw peer has no role panel to tap, so it sends the property itself. Here 2 is the
    // drifter, as 1 is the police in the lobby test.
    omar.Send(rooms::request::SetPlayer{"Omar", {{"Role", int32_t{2}}}});
    omar.Settle();
    online.Wait([&] { return game.Sees("Members/Omar"); });
    Shoot("roleplay-waiting-room-police");
    game.Tap("online.start");
    // Both pointers are null until the driving scene has come up, so the manager is tested before
    // its car.
    online.Wait([] { return GameManager::Instance() && GameManager::Instance()->car; });
    // The search takes in inactive objects because the HUD may not be switched on yet; the wait
    // below polls for that.
    auto* hud = scene::Find<RoleplayHUD>(Search::IncludeInactive);
    online.Wait([&] { return hud->GetObject().IsActive(); });
    game.RunFor(1.5);

    const Object& own = *GameManager::Instance()->car;
    // View ids are laid out in blocks by actor. Omar joins second, so he is actor 2 and this is
    // the id one past the start of his block.
    constexpr rooms::ViewId kOmarsCar = 2 * rooms::kViewsPerActor + 1;
    omar.Send(rooms::request::Spawn{kOmarsCar, cars::DrivingForm(3).name, own.TransformPoint({0.f, 0.f, 8.f}),
                                    own.Rotation()});
    omar.Settle();
    online.Wait([] { return rooms::Client::Get().FindView(kOmarsCar) != nullptr; });
    const Object& omarsCar = rooms::Client::Get().FindView(kOmarsCar)->GetObject();
    const auto parts = omarsCar.GetAllInChildren<rooms::Observed>(Search::IncludeInactive);
    // A stream entry is addressed by the part's place in this list, so the arrest manager's index
    // is looked up instead of assumed. The list includes inactive parts, which would shift the
    // later indices if they were left out.
    for (std::uint8_t index = 0; index < parts.size(); ++index) {
        if (dynamic_cast<PlayerArrestManager*>(parts[index]))
            omar.Send(rooms::request::Stream{kOmarsCar, {{index, {int32_t{2}}}}});
    }
    omar.Settle();
    online.Wait([&] { return game.Sees("Arrest"); });
    game.Tap("Siren");
    Shoot("roleplay-police-hud");

    game.Tap("Arrest");
    Shoot("roleplay-police-skill", 0.3);
    hud->DisablePoliceSkillPanel();
    // Closing the panel by hand does not end the arrest's hold on the driving HUD here, so the
    // controls are raised again separately.
    EventHandler::OnControlsToggle.Raise(true);

    // Each entry pairs a picture's name with the HUD method that opens its alert, so the four
    // outcomes need no matches played to their end.
    const std::pair<const char*, void (RoleplayHUD::*)()> alerts[] = {
        {"roleplay-alert-arrested", &RoleplayHUD::UpdatePoliceSuccessAlert},
        {"roleplay-alert-escaped", &RoleplayHUD::UpdatePoliceFailedAlert},
        {"roleplay-alert-got-away", &RoleplayHUD::UpdateDrifterSuccessAlert},
        {"roleplay-alert-caught", &RoleplayHUD::UpdateDrifterFailedAlert}};
    for (const auto& [name, show] : alerts) {
        (hud->*show)();
        Shoot(name, 0.3);
    }

    // What a drifter sees of the same moment.
    game.RunFor(RoleplayHUD::kAlertTime);
    // Switches the role in this game's own data only; nothing is sent to the room.
    DataHandler::Instance()->playerRole = PlayerRole::Drifter;
    hud->UpdateDistanceText(8.f);
    Shoot("roleplay-police-nearby");
    // The arrest call hides the driving HUD as it opens the panel.
    EventHandler::OnControlsToggle.Raise(false);
    hud->EnableDrifterSkillPanel();
    Shoot("roleplay-drifter-skill", 0.3);
    hud->DisableDrifterSkillPanel();
    EventHandler::OnControlsToggle.Raise(true);
    hud->UpdateDistanceText(50.f);

    for (int stage = 0; stage < 6; ++stage) game.Tap("Camera");
    game.RunFor(0.6);
    // The yaw is added to the car's own heading, so the view of the car is the same whichever way
    // it faces: a heading of 90 gives 240.
    scene::Find<OrbitFreeCamera>()->SnapToAngles(math::Yaw(own.Forward()) + 150.f, 20.f);
    Shoot("roleplay-light-bar-dusk", 0.2);
}
