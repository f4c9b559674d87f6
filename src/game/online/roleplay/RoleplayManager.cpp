/*
 * Referees arrests between a police player and a suspect. The police side hands the arrest to the
 * closest car, and skill results are sent to the master. There PublishArrestStatus stores them
 * until both sides have reported, and CheckToArrestOrRelease then calls one of three outcomes on
 * all clients, each of which applies it to its own car if it is named. BeginAttempt has to come
 * before the results: it clears old ones and starts the watch that fills inReach, without which no
 * arrest succeeds.
 */
#include "game/online/roleplay/RoleplayManager.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/common/EventHandler.h"
#include "game/online/FixedViews.h"
#include "game/online/PlayerRole.h"
#include "game/online/roleplay/PlayerArrestManager.h"
#include "game/online/roleplay/RoleSelector.h"
#include "game/online/roleplay/RoleplayHUD.h"

namespace {

constexpr double kHudSearchPeriod = 0.1;  ///< s

// Outside a room nobody is local, whatever the number.
bool IsLocal(int actor) {
    return rooms::Client::Get().InRoom() && rooms::Client::Get().LocalPlayer().actor == actor;
}

}  // namespace

void RoleplayManager::OnClosestCarUpdated(PlayerArrestManager* car) {
    closestCar = car;
}

int RoleplayManager::GetArrestedPlayerID() const {
    return closestCar ? closestCar->OwnerActor() : 0;
}

bool RoleplayManager::PerformArrest(int arrestingPlayer) {
    if (!closestCar) return false;
    closestCar->ArrestStarted(arrestingPlayer);
    return true;
}

// The role travels as a plain number, which PublishArrestStatus turns back into a PlayerRole and
// checks against the role that the sender holds.
void RoleplayManager::ArrestSkillStatus(PlayerRole playerRole, int arrestedPlayer, int arrestingPlayer, bool status) {
    if (view)
        view->Call("PublishArrestStatus", rooms::Target::Master, static_cast<int>(playerRole), arrestedPlayer,
                   arrestingPlayer, status);
}

// Leaves attempts alone on purpose: if the count began again at 1, a watch still running from the
// first attempt would take itself for the current one.
void RoleplayManager::ForgetResults(int arrestedPlayer, int arrestingPlayer) {
    arrestedPlayerStatus.erase(arrestedPlayer);
    arrestingPlayerStatus.erase(arrestingPlayer);
    inReach.erase({arrestedPlayer, arrestingPlayer});
}

void RoleplayManager::BeginAttempt(int arrestedPlayer, int arrestingPlayer) {
    ForgetResults(arrestedPlayer, arrestingPlayer);
    // The raised count retires the pair's earlier watch. For suspect 7 and police 3 the first
    // attempt is number 1; when the second becomes number 2, the watch holding 1 ends at its next
    // check.
    Start(WatchReach(arrestedPlayer, arrestingPlayer, ++attempts[{arrestedPlayer, arrestingPlayer}]));
}

// Both timers run their five seconds from the call; a second more covers the call's way to the suspect.
Routine RoleplayManager::WatchReach(int arrestedPlayer, int arrestingPlayer, int attempt) {
    const std::pair pair{arrestedPlayer, arrestingPlayer};
    for (float watched = 0.f; watched < PlayerArrestManager::kSkillCheckTime + 1.f; watched += Time::Delta()) {
        // Comes before the insert below, so that an outdated watch cannot credit the new attempt
        // with a closeness seen for the old one.
        if (attempts[pair] != attempt) co_return;
        // Looked up again each frame, since the suspect's car may appear or go while the watch
        // runs. One frame within reach is enough for the whole attempt.
        const PlayerArrestManager* suspect = PlayerArrestManager::CarOf(arrestedPlayer);
        if (suspect && suspect->IsWithinArrestOf(arrestingPlayer)) {
            inReach.insert(pair);
            co_return;
        }
        co_await NextFrame();
    }
}

void RoleplayManager::EnableDrifterSkillPanel() {
    if (roleplayScript) roleplayScript->EnableDrifterSkillPanel();
}

void RoleplayManager::DisableDrifterSkillPanel() {
    if (roleplayScript) roleplayScript->DisableDrifterSkillPanel();
}

void RoleplayManager::OnCreate() {
    Instance = this;
    view = GetObject().Add<rooms::View>(kRoleplayManagerView);
    // The names must match those passed to view->Call in this class, or the calls find no handler.
    view->Handle("PublishArrestStatus", *this, &RoleplayManager::PublishArrestStatus);
    view->Handle("ArrestCompletedRPC", *this, &RoleplayManager::ArrestCompletedRPC);
    view->Handle("ReleaseRPC", *this, &RoleplayManager::ReleaseRPC);
    view->Handle("SkillCoolDownRPC", *this, &RoleplayManager::SkillCoolDownRPC);
}

void RoleplayManager::OnEnable() {
    EventHandler::OnClosestCarUpdated.Add(*this, &RoleplayManager::OnClosestCarUpdated);
}

void RoleplayManager::OnDisable() {
    EventHandler::OnClosestCarUpdated.Remove(*this);
}

void RoleplayManager::OnStart() {
    Start(LinkHud());
}

// The driving HUD is built with the scene, but its roleplay part may come later than this.
Routine RoleplayManager::LinkHud() {
    do {
        // The wait comes first, so even a HUD that is already there is taken about 0.1 s after the
        // start.
        co_await Seconds(kHudSearchPeriod);
    } while (!TakeHud());
}

// Results of a player who has gone would decide somebody else's next attempt.
void RoleplayManager::OnPlayerLeft(rooms::Player& player) {
    arrestedPlayerStatus.erase(player.actor);
    arrestingPlayerStatus.erase(player.actor);
    std::erase_if(inReach, [&](const auto& pair) { return pair.first == player.actor || pair.second == player.actor; });
}

// Each side reports for itself alone, and only in the role it holds.
void RoleplayManager::PublishArrestStatus(const rooms::Caller& caller, int playerRole, int arrestedPlayer,
                                          int arrestingPlayer, bool status) {
    const PlayerRole role = RoleFromNumber(playerRole);
    // The role decides which of the two numbers must be the sender's own. When police player 3
    // reports on suspect 7, the reporter is 3, and the same message from 7 is dropped.
    const int reporter = role == PlayerRole::Police ? arrestingPlayer : arrestedPlayer;
    if (!rooms::Client::Get().IsMaster() || role == PlayerRole::None || caller.actor != reporter ||
        RoleSelector::RoleOf(reporter) != role) {
        return Log::Limited(Log::Level::Warning, "roleplay.dropped-result", 1,
                            "[RoleplayManager] Dropped a skill result of {} as {} from {}.", reporter, playerRole,
                            caller.actor);
    }
    Log::Info("Arrest Status Received {} {}", NameOf(role), status);
    auto& results = role == PlayerRole::Police ? arrestingPlayerStatus : arrestedPlayerStatus;
    // Keyed by the reporter alone, so a second report before the pair is decided replaces the
    // first.
    results[reporter] = status;
    Log::Info("Adding {} status {}", reporter, status);
    CheckToArrestOrRelease(arrestedPlayer, arrestingPlayer);
}

// Does nothing until both results are in, so either side may report first. Only the suspect
// hitting gives a release; only the police player hitting, with the cars seen in reach, gives an
// arrest; both hitting, both missing or an arrest out of reach gives a cool-down. With suspect 7
// false, police 3 true and {7, 3} in inReach, both 7 and 3 get ArrestCompletedRPC.
void RoleplayManager::CheckToArrestOrRelease(int arrestedPlayerID, int arrestingPlayerID) {
    const auto suspect = arrestedPlayerStatus.find(arrestedPlayerID);
    const auto police = arrestingPlayerStatus.find(arrestingPlayerID);
    if (suspect == arrestedPlayerStatus.end() || police == arrestingPlayerStatus.end()) return;
    const bool escaped = suspect->second;
    const bool caught = police->second;
    Log::Info("arresting player skill {} and arrestedPlayerSkill {}", caught, escaped);
    if (escaped && !caught) {
        view->Call("ReleaseRPC", rooms::Target::All, arrestedPlayerID);
        view->Call("ReleaseRPC", rooms::Target::All, arrestingPlayerID);
    } else if (caught && !escaped && IsArrestInReach(arrestedPlayerID, arrestingPlayerID)) {
        view->Call("ArrestCompletedRPC", rooms::Target::All, arrestedPlayerID);
        view->Call("ArrestCompletedRPC", rooms::Target::All, arrestingPlayerID);
    } else {
        view->Call("SkillCoolDownRPC", rooms::Target::All, arrestingPlayerID, arrestedPlayerID);
    }
    // Has to follow the decision, which reads inReach; left undone, these results would pair with
    // the next attempt's first report.
    ForgetResults(arrestedPlayerID, arrestingPlayerID);
}

// The referee sees both cars too: a police player who did not come close behind the suspect in this attempt catches
// nobody, whatever he reports, and the attempt ends as a tie.
bool RoleplayManager::IsArrestInReach(int arrestedPlayerID, int arrestingPlayerID) const {
    if (inReach.contains({arrestedPlayerID, arrestingPlayerID})) return true;
    Log::Limited(Log::Level::Warning, "roleplay.arrest-refused", 1,
                 "[RoleplayManager] Refused an arrest of {} by {}, who is not close behind in a police car.",
                 arrestedPlayerID, arrestingPlayerID);
    return false;
}

// Every client gets this once for each of the two actors and acts only on its own number. An
// outcome counts only if its sender was the master, as in the two handlers below.
void RoleplayManager::ArrestCompletedRPC(const rooms::Caller& caller, int actorNumber) {
    if (!caller.wasMaster)
        return Log::Limited(Log::Level::Warning, "roleplay.dropped-outcome", 1,
                            "[RoleplayManager] Dropped an arrest outcome from {}.", caller.actor);
    if (!IsLocal(actorNumber)) return;
    if (PlayerArrestManager* car = PlayerArrestManager::LocalPlayersCar()) car->ArrestCompleted();
}

void RoleplayManager::ReleaseRPC(const rooms::Caller& caller, int actorNumber) {
    if (!caller.wasMaster)
        return Log::Limited(Log::Level::Warning, "roleplay.dropped-release", 1,
                            "[RoleplayManager] Dropped a release from {}.", caller.actor);
    if (!IsLocal(actorNumber)) return;
    if (PlayerArrestManager* car = PlayerArrestManager::LocalPlayersCar()) car->ReleaseStarted();
}

// One call names both players, police first, unlike the single-actor calls above.
void RoleplayManager::SkillCoolDownRPC(const rooms::Caller& caller, int arrestingPlayer, int arrestedPlayer) {
    if (!caller.wasMaster)
        return Log::Limited(Log::Level::Warning, "roleplay.dropped-cool-down", 1,
                            "[RoleplayManager] Dropped a cool-down from {}.", caller.actor);
    if (!IsLocal(arrestingPlayer) && !IsLocal(arrestedPlayer)) return;
    if (PlayerArrestManager* car = PlayerArrestManager::LocalPlayersCar()) car->SkillCoolDown();
}

bool RoleplayManager::TakeHud() {
    // The roleplay part of the driving HUD stays hidden until it is taken.
    RoleplayHUD* hud = scene::Find<RoleplayHUD>(Search::IncludeInactive);
    // False makes LinkHud search again after its next wait.
    if (!hud) return false;
    roleplayScript = hud;
    hud->GetObject().SetActive(true);
    hud->SetRoleplayManager(*this);
    return true;
}
