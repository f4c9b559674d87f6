/*
 * Moves the player between the seat of a car and a walking character, and keeps input, cameras,
 * minimap and buttons in step with isPlayerInCar. The enter and exit events reach each enabled
 * car, and the ones that are not local ignore them. In a room the local car then tells the other
 * players' copies, which change just the seated figure and the avatar. Setup of the seat runs a
 * delay after the first frame, while the calls are handled from creation on, so a call may come
 * before the setup.
 */
#include "game/onfoot/CarEnterExitController.h"

#include "engine/math/Rotation.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/ui/widgets/Button.h"
#include "game/common/DriveSession.h"
#include "game/common/EventHandler.h"
#include "game/driverview/hud/ModeUIManager.h"
#include "game/driverview/minimap/MiniMapController.h"
#include "game/driverview/minimap/MiniMapTrackable.h"
#include "game/onfoot/CharacterControllerManager.h"
#include "game/onfoot/NetworkCharacterSync.h"
#include "game/vehicle/Vehicle.h"
#include "net/rooms/View.h"

namespace {

constexpr double kInitializeDelay = 1.0;  ///< s after the car's first frame
constexpr float kExitSide = 2.f;          ///< m to the right, without an exit point
/// Degrees that a pose held in single precision may add to the angle it was given: a car set at exactly the limit
/// reads a few millionths over it.
constexpr float kTiltSlack = 1e-3f;

}  // namespace

// In a multiplayer drive a car without a view counts as someone else's; outside one, each car is
// local, computer-driven ones included.
bool CarEnterExitController::IsLocalCar() const {
    const DriveSession* session = DriveSession::Current();
    return !session || !session->IsMultiPlayerDrive() || (view && view->IsMine());
}

bool CarEnterExitController::CanExit() const {
    if (!isPlayerInCar || !_vehicle) return false;
    // The sign of the speed is dropped, so rolling back at 6 km/h bars the exit just as driving
    // forward at 6 does. With a limit of 45 degrees, a reading of 45.0005 still passes and 45.01
    // does not.
    return std::abs(_vehicle->getKMHSpeed()) <= maxExitSpeedKMH && TiltAngle() <= maxExitTiltAngle + kTiltSlack;
}

bool CarEnterExitController::CanEnter() const {
    if (isPlayerInCar || !tpsCharacter) return false;
    return math::Distance(tpsCharacter->Position(), GetObject().Position()) <= interactionDistance;
}

void CarEnterExitController::EnterCar() {
    if (!IsLocalCar() || !CanEnter()) return;
    isPlayerInCar = true;
    // The hidden character rides along as a child of the car until ExitCar detaches it.
    tpsCharacter->SetParent(&GetObject());
    tpsCharacter->SetActive(false);
    SetActive(seatedCharacter, true);
    if (_vehicle) _vehicle->getStandardInput().setEnabled(true);

    // Also brings back the driving camera that was in use when the player got out.
    SetMode(true, true);
    CentreMiniMapOn(GetObject(), _vehicle ? _vehicle->getBody() : nullptr);
    // The minimap now follows the car itself, so its parked marker goes.
    if (carMiniMapTrackable) carMiniMapTrackable->SetVisible(false);

    if (IsOnline()) {
        if (_networkSync) _networkSync->SetOwnerInCar(true);
        view->Call("RPC_RemoteEnterCar", rooms::Target::OthersBuffered);
    }
    Log::Info("[CarEnterExit] Entered Car");
}

// The car is brought to rest first, then the person is detached, placed and shown, and the cameras
// change last. The call to the others follows the placing because it sends the pose the character
// ended up with.
void CarEnterExitController::ExitCar() {
    if (!IsLocalCar() || !isPlayerInCar) return;
    isPlayerInCar = false;
    if (_vehicle) {
        // The touch controls keep writing what is held; without a reset the empty car would drive on with it.
        Durvane::StandardInput& input = _vehicle->getStandardInput();
        input.setEnabled(false);
        input.resetInputs();
        // Left in gear it would creep away at idle: a parked car has its handbrake on, until the driver is back.
        _vehicle->setBraking(0.f, true);
        // An exit is possible while the car still rolls slowly; this takes away what motion is
        // left.
        if (RigidBody* body = _vehicle->getBody()) {
            body->SetVelocity(Vec3(0.f));
            body->SetAngularVelocity(Vec3(0.f));
        }
    }
    SetActive(seatedCharacter, false);

    const Pose pose = ExitPose();
    if (tpsCharacter) {
        tpsCharacter->SetParent(nullptr);
        auto* manager = CharacterControllerManager::Instance();
        // MoveCharacter moves the manager's own character, so it serves only when that is the one
        // leaving this car.
        if (manager && manager->CurrentCharacter() == tpsCharacter)
            manager->MoveCharacter(pose.position, pose.rotation);
        else
            tpsCharacter->SetPose(pose);
        tpsCharacter->SetActive(true);
        CentreMiniMapOn(*tpsCharacter, nullptr);
    }
    if (carMiniMapTrackable) {
        if (parkedCarIcon) carMiniMapTrackable->SetIcon(parkedCarIcon);
        carMiniMapTrackable->SetVisible(true);
    }
    SetMode(false, true);

    if (IsOnline()) {
        if (_networkSync) {
            _networkSync->SetOwnerInCar(false);
            _networkSync->RegisterOwnerCharacter(tpsCharacter);
        }
        // Where the person stands, upright.
        const Pose placed = tpsCharacter ? tpsCharacter->WorldPose() : pose;
        view->Call("RPC_RemoteExitCar", rooms::Target::OthersBuffered, placed.position, placed.rotation);
    }
    Log::Info("[CarEnterExit] Exited Car");
}

void CarEnterExitController::SetMode(bool inCar, bool setCarCamera) {
    // The cameras and controls behind the manager belong to this player, so another player's car
    // must not switch them.
    if (!IsLocalCar()) return;
    if (_vehicle) _vehicle->getStandardInput().setEnabled(inCar);
    if (auto* manager = CharacterControllerManager::Instance()) manager->SetTPSMode(!inCar, setCarCamera);
}

// Runs once the start delay is over. Another player's copy just settles who is seen in the seat;
// the local car starts with the player in it and takes over input and minimap.
void CarEnterExitController::InitializeController() {
    if (!uiManager) uiManager = scene::Find<ModeUIManager>(Search::IncludeInactive);
    if (!_miniMapController) _miniMapController = scene::Find<MiniMapController>(Search::IncludeInactive);
    if (!IsLocalCar()) {
        // A late joiner may already have heard that the player is out; that stands.
        if (!seatSetByCall) isPlayerInCar = !_networkSync || _networkSync->RemoteIsInCar();
        SetActive(seatedCharacter, isPlayerInCar);
        return;
    }
    isPlayerInCar = true;
    SetActive(seatedCharacter, true);
    // A car that nobody can leave, such as one driven by the computer, keeps its input stage as it is.
    if (!tpsCharacter) return;
    if (_networkSync) _networkSync->RegisterOwnerCharacter(tpsCharacter);
    if (_vehicle) _vehicle->getStandardInput().setEnabled(true);
    // False leaves the driving rigs as they are, since the player has not been on foot yet.
    SetMode(true, false);
    CentreMiniMapOn(GetObject(), _vehicle ? _vehicle->getBody() : nullptr);
}

// Ownership is checked before anything changes, so a dropped call leaves the seat as it was. The
// owner's own copy has already done the work in EnterCar.
void CarEnterExitController::RPC_RemoteEnterCar(const rooms::Caller& caller) {
    if (!caller.ownsView) {
        return Log::Limited(Log::Level::Warning, "cars.dropped-enter", 1,
                            "[CarEnterExit] Dropped an enter call from player {}, who does not own the car.",
                            caller.actor);
    }
    if (IsLocalCar()) return;
    seatSetByCall = true;
    isPlayerInCar = true;
    SetActive(seatedCharacter, true);
    Log::Info("[CarEnterExit] Remote player entered car.");
}

void CarEnterExitController::RPC_RemoteExitCar(const rooms::Caller& caller, const Vec3& position,
                                               const Quat& rotation) {
    if (!caller.ownsView) {
        return Log::Limited(Log::Level::Warning, "cars.dropped-exit", 1,
                            "[CarEnterExit] Dropped an exit call from player {}, who does not own the car.",
                            caller.actor);
    }
    // The parameter is const, so the check gets a copy, and it is this copy that later places the
    // avatar.
    Quat upright = rotation;
    if (!NetworkCharacterSync::IsSoundPose(position, upright)) {
        return Log::Limited(Log::Level::Warning, "cars.dropped-exit-pose", 1,
                            "[CarEnterExit] Dropped an exit call from player {}: no pose on the map.", caller.actor);
    }
    if (IsLocalCar()) return;
    seatSetByCall = true;
    isPlayerInCar = false;
    SetActive(seatedCharacter, false);
    // A late joiner hears of the exit with the car itself, before the car's first frame.
    if (!_networkSync) _networkSync = Get<NetworkCharacterSync>();
    if (_networkSync) _networkSync->PlaceRemoteAvatarAt(position, upright);
    Log::Info("[CarEnterExit] Remote player exited car.");
}

void CarEnterExitController::OnCreate() {
    if (!_vehicle) _vehicle = Get<Durvane::Vehicle>();
    view = Get<rooms::View>();
    if (!view) return;
    // Registered at creation because buffered calls can arrive before OnStart.
    view->Handle("RPC_RemoteEnterCar", *this, &CarEnterExitController::RPC_RemoteEnterCar);
    view->Handle("RPC_RemoteExitCar", *this, &CarEnterExitController::RPC_RemoteExitCar);
}

void CarEnterExitController::OnEnable() {
    EventHandler::OnEnterCarPressed.Add(*this, &CarEnterExitController::EnterCar);
    EventHandler::OnExitCarPressed.Add(*this, &CarEnterExitController::ExitCar);
}

void CarEnterExitController::OnStart() {
    _networkSync = Get<NetworkCharacterSync>();
    CallAfter(kInitializeDelay, [this] { InitializeController(); });
}

void CarEnterExitController::OnUpdate() {
    // The buttons are shared by the whole HUD, so a car without a character to leave as, or one of
    // another player, must not touch them.
    if (!IsLocalCar() || !uiManager || !tpsCharacter) return;
    const bool inCar = isPlayerInCar;
    Button* enter = uiManager->EnterButton;
    Button* exit = uiManager->ExitButton;
    if (enter) enter->SetVisible(!inCar && CanEnter());
    // Shown for the whole drive and merely disabled while the car is too fast or too tilted; the
    // enter button instead disappears out of reach.
    if (exit) exit->SetVisible(inCar);
    SetInteractable(enter, true);
    SetInteractable(exit, !inCar || CanExit());
    EventHandler::OnCarToggleControls.Raise(inCar);
}

void CarEnterExitController::OnDisable() {
    EventHandler::OnEnterCarPressed.Remove(*this);
    EventHandler::OnExitCarPressed.Remove(*this);
}

// Unlike IsLocalCar this demands a view, which the calls sent on enter and exit go through.
bool CarEnterExitController::IsOnline() const {
    const DriveSession* session = DriveSession::Current();
    return view && session && session->IsMultiPlayerDrive();
}

// The angle between the car's up and the world's: 0 upright, 90 on its side, 180 on its roof. The
// clamp matters because rounding can push the dot product just past 1, where acos gives NaN; a
// zero vector has no direction to normalize and reads as upright.
float CarEnterExitController::TiltAngle() const {
    const Vec3 up = GetObject().Up();
    if (math::Length(up) == 0.f) return 0.f;
    return glm::degrees(std::acos(std::clamp(math::Dot(math::Normalize(up), math::kUp), -1.f, 1.f)));
}

Pose CarEnterExitController::ExitPose() const {
    if (exitPoint) return exitPoint->WorldPose();
    const Pose car = GetObject().WorldPose();
    // A car at (10, 0, 5) whose right is (1, 0, 0) gives (12, 0, 5), facing as the car does.
    return {car.position + car.Right() * kExitSide, car.rotation};
}

void CarEnterExitController::CentreMiniMapOn(Object& object, RigidBody* body) {
    // Looked up here as well, since the player may get in or out before the delayed setup has run.
    if (!_miniMapController) _miniMapController = scene::Find<MiniMapController>(Search::IncludeInactive);
    if (_miniMapController) _miniMapController->SetPlayer(&object, body);
}
