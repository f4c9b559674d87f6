#pragma once

#include <map>
#include <set>

#include "net/rooms/Behaviour.h"
#include "net/rooms/View.h"

class PlayerArrestManager;
class RoleplayHUD;
enum class PlayerRole;

/// The referee of a roleplay scene, on its own view: the master pairs each arrest's two skill results and announces
/// the outcome. It also links the scene's roleplay HUD to the cars.
class RoleplayManager : public rooms::Behaviour {
public:
    static inline Ref<RoleplayManager> Instance;

    Ref<RoleplayHUD> roleplayScript;
    Ref<Object> spawnedRolePlayHUD;
    Ref<PlayerArrestManager> closestCar;        ///< the last one that the player's car reported
    std::map<int, bool> arrestingPlayerStatus;  ///< the police players' results, by actor; on the master only
    std::map<int, bool> arrestedPlayerStatus;   ///< the suspects'

    static RoleplayManager* GetReference() { return Instance; }

    void OnClosestCarUpdated(PlayerArrestManager* car);
    /// The actor number of `closestCar`'s owner; 0 without one.
    int GetArrestedPlayerID() const;
    /// False, and nothing happens, without a live target.
    bool PerformArrest(int arrestingPlayer);

    /// Sends a skill result to the master.
    void ArrestSkillStatus(PlayerRole playerRole, int arrestedPlayer, int arrestingPlayer, bool status);
    /// A new attempt of these two starts from nothing.
    void ForgetResults(int arrestedPlayer, int arrestingPlayer);
    /// On the master: forgets the last attempt's results, and watches, for as long as the attempt can last, whether
    /// the police car comes within reach of the suspect's, which an arrest needs.
    void BeginAttempt(int arrestedPlayer, int arrestingPlayer);

    void EnableDrifterSkillPanel();
    void DisableDrifterSkillPanel();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnPlayerLeft(rooms::Player& player) override;

    void PublishArrestStatus(const rooms::Caller& caller, int playerRole, int arrestedPlayer, int arrestingPlayer,
                             bool status);
    void CheckToArrestOrRelease(int arrestedPlayerID, int arrestingPlayerID);
    bool IsArrestInReach(int arrestedPlayerID, int arrestingPlayerID) const;
    Routine WatchReach(int arrestedPlayer, int arrestingPlayer, int attempt);
    void ArrestCompletedRPC(const rooms::Caller& caller, int actorNumber);
    void ReleaseRPC(const rooms::Caller& caller, int actorNumber);
    void SkillCoolDownRPC(const rooms::Caller& caller, int arrestingPlayer, int arrestedPlayer);
    Routine LinkHud();
    bool TakeHud();

    Ref<rooms::View> view;
    std::set<std::pair<int, int>> inReach;        ///< suspect and police, whose cars came close in this attempt
    std::map<std::pair<int, int>, int> attempts;  ///< counts each pair's attempts, so that an old watch ends
};
