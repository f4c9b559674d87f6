#pragma once

#include <string>

/// The room that the player was last driving in, kept on the device so that a restart can lead back there.
class MultiplayerSession {
public:
    /// The scene that stands for "the free-roam scene of the remembered map".
    static constexpr std::string_view kDefaultScene = "FreeRoam";

    static void Save(const std::string& roomName, const std::string& mapName, const std::string& sceneName);
    static void Clear();

    /// True for five minutes after a save.
    static bool HasFreshSession();

    static std::string LastRoomName();
    static std::string LastMapName();
    static std::string LastSceneName();
};
