#pragma once

#include "net/rooms/Behaviour.h"

namespace rooms {
struct Caller;
}

/// Keeps every member of a room, late joiners too, on the scene that the master chose. The room's messages wait from
/// the start of a load until the new scene resumes the queue. There is one for the whole run; it adds its own view.
class MultiplayerSceneManager : public rooms::Behaviour {
public:
    Event<const std::string&> OnSceneLoadStarted;
    Event<float> OnSceneLoadProgress;
    Event<const std::string&> OnSceneLoadCompleted;

    static MultiplayerSceneManager* Instance();

    /// On the master, loads the scene for the whole room. Everybody else waits for the master to do so, and leaves the
    /// room after a minute in vain or when the scene cannot be loaded.
    void LoadMultiplayerScene(const std::string& sceneName);

    /// For a scene that was loaded by other means.
    void ResumeQueueWhenSceneReady(const std::string& sceneName);

    bool IsLoadingScene() const { return isLoadingScene; }

private:
    void OnCreate() override;
    void OnLeftRoom() override;
    void OnMasterChanged(rooms::Player& newMaster) override;
    void OnDisconnected(rooms::DisconnectCause cause) override;

    void RPC_LoadScene(const rooms::Caller& caller, const std::string& sceneName);
    Routine Load(std::string sceneName);
    Routine ResumeWhenReady(std::string sceneName);

    bool isLoadingScene = false;
    std::string awaitedScene;  ///< asked for here, while the master has not yet sent its command
    Job loadRoutine;
};
