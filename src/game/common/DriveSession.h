#pragma once

#include <vector>

#include "engine/scene/Template.h"

class DriveMenu;
struct Pose;
struct SessionResult;

/// What the features of a drive ask of the drive's session, which the shell keeps (`GameManager`): the player's car,
/// whether the drive is played in a room, and the end of the drive. A driving scene has one, other scenes none.
class DriveSession {
public:
    /// The first session of the scene, until it is destroyed; else null.
    static DriveSession* Current();
    /// The current session can take the room's messages, so whoever loaded its scene may resume the queue.
    static bool MultiplayerSceneReady() {
        const DriveSession* session = Current();
        return session && session->TakesRoomMessages();
    }

    /// Null until the car is spawned.
    virtual Object* GetSpawnedCar() const = 0;
    /// Whether the drive is played in a room, as it was found when the session began.
    virtual bool IsMultiPlayerDrive() const = 0;
    virtual bool TakesRoomMessages() const = 0;
    /// The cars that the session can spawn, by car index.
    virtual const std::vector<Template>& CarTemplates() const = 0;

    virtual void SpawnCar(const Object* customSpawn) = 0;
    virtual void ResetAndTeleportCar(const Pose& pose) = 0;

    /// Ends the drive once, with the results; see `GameManager::EndSession`.
    virtual void EndSession(SessionResult result) = 0;
    /// For a mode that shows results of its own: true once, for whichever end of the drive comes first.
    virtual bool ClaimSessionEnd() = 0;
    virtual bool SessionEnded() const = 0;
    /// Nothing of the drive can be touched under results: the touch controls, the HUD and the pause button go.
    virtual void LockForResults() = 0;

    /// The drive's menu, or null.
    virtual DriveMenu* Menu() const = 0;

protected:
    ~DriveSession() = default;
    /// Makes `session` the current one, unless another still is.
    static void Claim(DriveSession& session);
};

/// What the features of a drive ask of its menu, which the shell keeps (`UIManager`).
class DriveMenu {
public:
    virtual Object* PausePanel() const = 0;
    virtual void FreezeTime() = 0;
    /// Ends the drive, in a room or not, or the tire challenge's match, by way of the results.
    virtual void LeaveRoom() = 0;
    /// Leaves without results or rewards.
    virtual void BackToGarage() = 0;

protected:
    ~DriveMenu() = default;
};
