#include "game/online/roleplay/PlayerArrestManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/common/EventHandler.h"
#include "game/online/LobbyManager.h"
#include "game/online/MultiplayerModes.h"
#include "game/online/PlayerRole.h"
#include "game/online/roleplay/PullOverController.h"
#include "game/online/roleplay/RoleSelector.h"
#include "game/online/roleplay/RoleplayHUD.h"
#include "game/online/roleplay/RoleplayManager.h"
#include "game/playerdata/DataHandler.h"
#include "game/vehicle/Vehicle.h"

namespace {

constexpr float kInFrontEpsilon = 0.00001f;  ///< m
constexpr std::string_view kArrestHold = "arrest";

bool IsOnlineRoleplay() {
    const auto store = DataHandler::Instance();
    return *LobbyManager::isMultiplayer && store && store->currentMultiplayerMode == MultiplayerModes::Roleplay;
}

PlayerRole LocalRole() {
    const auto store = DataHandler::Instance();
    return store ? store->playerRole : PlayerRole::None;
}

RoleplayHUD* Hud() {
    RoleplayManager* manager = RoleplayManager::Instance;
    return manager ? manager->roleplayScript.Get() : nullptr;
}

}  // namespace

PlayerArrestManager* PlayerArrestManager::LocalPlayersCar() {
    for (PlayerArrestManager* car : scene::FindAll<PlayerArrestManager>()) {
        if (car->view && car->view->IsMine()) return car;
    }
    return nullptr;
}

int PlayerArrestManager::OwnerActor() const {
    const rooms::Player* owner = view ? view->Owner() : nullptr;
    return owner ? owner->actor : 0;
}

void PlayerArrestManager::CheckDistance() {
    if (!view || !view->IsMine()) return;
    const Vec3 here = GetObject().Position();
    PlayerArrestManager* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (PlayerArrestManager* car : playerCars) {
        if (!car || car == this || car->playerRole == LocalRole() || !IsInFront(*car)) continue;
        const float distance = math::Length(car->GetObject().Position() - here);
        if (distance < nearestDistance) {
            nearest = car;
            nearestDistance = distance;
        }
    }
    if (!nearest) return;
    EventHandler::OnClosestCarUpdated.Raise(nearest);
    EventHandler::OnDistanceUpdate.Raise(nearestDistance);
}

bool PlayerArrestManager::IsInFront(const PlayerArrestManager& target) const {
    const Vec3 offset = target.GetObject().Position() - GetObject().Position();
    const float length = math::Length(offset);
    const Vec3 direction = length < kInFrontEpsilon ? Vec3(0.f) : offset / length;
    return math::Dot(direction, GetObject().Forward()) > 0.f;
}

PlayerArrestManager* PlayerArrestManager::CarOf(int actor) {
    if (actor <= 0) return nullptr;
    for (PlayerArrestManager* car : scene::FindAll<PlayerArrestManager>()) {
        if (car->OwnerActor() == actor) return car;
    }
    return nullptr;
}

bool PlayerArrestManager::IsWithinArrestOf(int policeActor) const {
    const PlayerArrestManager* police = CarOf(policeActor);
    if (!police || police == this || !police->isPoliceCar) return false;
    const float distance = math::Length(GetObject().Position() - police->GetObject().Position());
    return distance <= RoleplayHUD::kArrestRange + kArrestSlack && police->IsInFront(*this);
}

void PlayerArrestManager::SubscribeCar(PlayerArrestManager* car) {
    if (!car || car == this) return;
    std::erase_if(playerCars, [](const Ref<PlayerArrestManager>& known) { return !known; });
    if (std::ranges::find(playerCars, Ref(*car)) != playerCars.end()) return;
    playerCars.emplace_back(*car);
}

void PlayerArrestManager::ArrestStarted(int arrestingPlayer) {
    if (view) view->Call("ArrestRPC", rooms::Target::All, OwnerActor(), arrestingPlayer);
}

// Any member can send this: it counts only from a police player who names himself, against a drifter.
void PlayerArrestManager::ArrestRPC(const rooms::Caller& caller, int actorNumber, int arrestingPlayer) {
    Log::Info("Arrest RPC Received");
    const bool fromPolice =
        caller.actor == arrestingPlayer && RoleSelector::RoleOf(arrestingPlayer) == PlayerRole::Police;
    if (!IsOnlineRoleplay() || !fromPolice || RoleSelector::RoleOf(actorNumber) != PlayerRole::Drifter ||
        actorNumber != OwnerActor()) {
        return Log::Limited(Log::Level::Warning, "roleplay.dropped-arrest", 1,
                            "[PlayerArrestManager] Dropped an arrest of {} by {} from {}.", actorNumber,
                            arrestingPlayer, caller.actor);
    }
    // A new attempt: what either side reported before belongs to the last one.
    if (RoleplayManager* manager = RoleplayManager::Instance; manager && rooms::Client::Get().IsMaster())
        manager->BeginAttempt(actorNumber, arrestingPlayer);
    if (!IsOwnersDevice(actorNumber)) return;
    // The suspect's own game sees both cars: an arrest from afar, or without a police car, stops nothing.
    reachWait.Stop();
    if (IsWithinArrestOf(arrestingPlayer)) return StopForArrest(arrestingPlayer);
    reachWait = Start(AwaitArrestReach(arrestingPlayer));
}

// The police car here trails the one on its driver's screen for a moment after it moves.
Routine PlayerArrestManager::AwaitArrestReach(int arrestingPlayer) {
    for (float waited = 0.f; waited < kArrestGrace; waited += Time::Delta()) {
        co_await NextFrame();
        if (IsWithinArrestOf(arrestingPlayer)) co_return StopForArrest(arrestingPlayer);
    }
    Log::Limited(Log::Level::Warning, "roleplay.arrest-ignored", 1,
                 "[PlayerArrestManager] Ignored an arrest by {}, who is not close behind in a police car.",
                 arrestingPlayer);
}

void PlayerArrestManager::StopForArrest(int arrestingPlayer) {
    arrestPerformedBy = arrestingPlayer;
    SetDriverInput(false);
    EventHandler::OnControlsToggle.Raise(false);
    skillTimer.Stop();
    skillPressed = false;
    skillTimer = Start(SkillCheckTimer());
    Log::Info("Arrest RPC Received in if");
}

Routine PlayerArrestManager::SkillCheckTimer() {
    co_await NextFrame();
    if (RoleplayHUD* hud = Hud()) hud->EnableDrifterSkillPanel();
    float remaining = kSkillCheckTime;
    while (remaining > 0.f) {
        Log::Info("In Skill Check Timer {}", remaining);
        co_await NextFrame();
        remaining -= Time::Delta();
    }
    KeepStopped();
    if (skillPressed) co_return;
    Log::Info("Setting Skill Check False");
    if (RoleplayManager* manager = RoleplayManager::Instance)
        manager->ArrestSkillStatus(LocalRole(), OwnerActor(), arrestPerformedBy, false);
    if (RoleplayHUD* hud = Hud()) hud->DisableDrifterSkillPanel();
}

void PlayerArrestManager::PerformSkillCheck(bool status) {
    skillPressed = true;
    if (RoleplayManager* manager = RoleplayManager::Instance)
        manager->ArrestSkillStatus(LocalRole(), OwnerActor(), arrestPerformedBy, status);
}

// The suspect's car stays stopped: getting out and back in gives it back.
void PlayerArrestManager::ArrestCompleted() {
    Log::Info("Arrest Completed");
    EventHandler::OnControlsToggle.Raise(true);
    RoleplayHUD* hud = Hud();
    if (!hud) return;
    if (LocalRole() == PlayerRole::Drifter) {
        hud->DisableDrifterSkillPanel();
        hud->UpdateDrifterFailedAlert();
    } else {
        hud->DisablePoliceSkillPanel();
        hud->UpdatePoliceSuccessAlert();
    }
}

void PlayerArrestManager::ReleaseStarted() {
    if (view) view->Call("ReleaseRPC", rooms::Target::All, OwnerActor());
}

void PlayerArrestManager::ReleaseRPC(const rooms::Caller& caller, int actorNumber) {
    Log::Info("Release RPC Received");
    if (!IsFromOwner(caller, actorNumber))
        return Log::Limited(Log::Level::Warning, "roleplay.dropped-car-release", 1,
                            "[PlayerArrestManager] Dropped a release of {} from {}.", actorNumber, caller.actor);
    if (!IsOwnersDevice(actorNumber)) return;
    SetDriverInput(true);
    EventHandler::OnControlsToggle.Raise(true);
    Log::Info("Release RPC Received in if");
    RoleplayHUD* hud = Hud();
    if (!hud) return;
    if (LocalRole() == PlayerRole::Drifter) {
        hud->DisableDrifterSkillPanel();
        hud->UpdateDrifterSuccessAlert();
    } else {
        hud->DisablePoliceSkillPanel();
        hud->UpdatePoliceFailedAlert();
    }
}

// Nobody won: the suspect drives on.
void PlayerArrestManager::SkillCoolDown() {
    Log::Info("Skill Cool Down");
    EventHandler::OnControlsToggle.Raise(true);
    RoleplayHUD* hud = Hud();
    if (LocalRole() == PlayerRole::Drifter) {
        SetDriverInput(true);
        if (hud) hud->DisableDrifterSkillPanel();
    } else if (hud) {
        hud->DisablePoliceSkillPanel();
    }
}

void PlayerArrestManager::PlayVoiceCommand(int clipIndex) {
    Play(clipIndex);
    if (*LobbyManager::isMultiplayer && view)
        view->Call("VoiceCommandRPC", rooms::Target::All, OwnerActor(), clipIndex);
}

void PlayerArrestManager::VoiceCommandRPC(const rooms::Caller& caller, int actorNumber, int clipIndex) {
    if (!IsFromOwner(caller, actorNumber))
        return Log::Limited(Log::Level::Warning, "roleplay.dropped-voice-command", 1,
                            "[PlayerArrestManager] Dropped a voice command for {} from {}.", actorNumber, caller.actor);
    // The owner's car began it at the press, a round trip ago.
    if (!view->IsMine()) Play(clipIndex);
}

void PlayerArrestManager::WriteStream(rooms::Values& stream) {
    stream = {static_cast<int>(playerRole)};
}

void PlayerArrestManager::ReadStream(rooms::ValueReader& stream, rooms::Player&) {
    int role = 0;
    if (stream.Read(role)) playerRole = RoleFromNumber(role);
}

void PlayerArrestManager::OnCreate() {
    view = Get<rooms::View>();
    if (view) {
        view->Handle("ArrestRPC", *this, &PlayerArrestManager::ArrestRPC);
        view->Handle("ReleaseRPC", *this, &PlayerArrestManager::ReleaseRPC);
        view->Handle("VoiceCommandRPC", *this, &PlayerArrestManager::VoiceCommandRPC);
    }
}

void PlayerArrestManager::OnEnable() {
    EventHandler::OnCarAdd.Add(*this, &PlayerArrestManager::SubscribeCar);
}

void PlayerArrestManager::OnDisable() {
    EventHandler::OnCarAdd.Remove(*this);
}

// A car that comes after the others hears of none of them: it lists those that are already here.
void PlayerArrestManager::OnStart() {
    pullOverController = Get<PullOverController>();
    for (PlayerArrestManager* car : scene::FindAll<PlayerArrestManager>()) SubscribeCar(car);
    EventHandler::OnCarAdd.Raise(this);
    if (!IsOnlineRoleplay()) return;
    if (view && view->IsMine()) playerRole = LocalRole();
    CallEvery(kSearchPeriod, kSearchPeriod, [this] { CheckDistance(); });
}

bool PlayerArrestManager::IsOwnersDevice(int actorNumber) const {
    return view && view->IsMine() && OwnerActor() == actorNumber;
}

bool PlayerArrestManager::IsFromOwner(const rooms::Caller& caller, int actorNumber) const {
    return caller.ownsView && caller.actor == actorNumber && actorNumber == OwnerActor();
}

// A stopped stage keeps its last commands, so they are cleared both ways: the car neither drives on nor starts off
// with what was held before. Left in gear it would creep away at idle, so a stopped car stands on its handbrake, as a
// parked one does; the others' copies follow it through the stream.
// The driver's seat is taken a second after the car comes, and taking it switches the stage on: while the suspect's
// five seconds run, the arrest also holds the stage, which no seat lifts.
void PlayerArrestManager::SetDriverInput(bool enabled) {
    auto* vehicle = Get<Durvane::Vehicle>();
    if (!vehicle) return;
    Durvane::StandardInput& input = vehicle->getStandardInput();
    input.setEnabled(enabled);
    input.resetInputs();
    driverHeld = !enabled;
    if (enabled) {
        input.release(kArrestHold);
    } else {
        input.hold(kArrestHold);
        vehicle->setBraking(0.f, true);
    }
}

// Once the suspect's five seconds are over, the car stays stopped until its driver gets out and back in.
void PlayerArrestManager::KeepStopped() {
    auto* vehicle = Get<Durvane::Vehicle>();
    if (!vehicle || !std::exchange(driverHeld, false)) return;
    Durvane::StandardInput& input = vehicle->getStandardInput();
    input.release(kArrestHold);
    input.setEnabled(false);
}

void PlayerArrestManager::Play(int clipIndex) {
    if (clipIndex < 0 || clipIndex >= std::ssize(voiceCommandClips) || !voiceCommandSource) return;
    voiceCommandSource->Stop();
    voiceCommandSource->clip = voiceCommandClips[clipIndex];
    voiceCommandSource->Play();
}
