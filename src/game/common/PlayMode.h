#pragma once

#include "engine/core/RunLocal.h"

/// The play mode that the whole game branches on: the lobby's mode buttons choose it before a driving scene loads, and
/// it stays until the next choice. The lobby keeps it (`LobbyManager::isMultiplayer` is `PlayMode::isMultiplayer`);
/// the features of a drive read it here.
struct PlayMode {
    /// At most one of these five is true.
    static inline RunLocal<bool> isSolo;
    static inline RunLocal<bool> isTraffic;
    static inline RunLocal<bool> isMultiplayer;
    static inline RunLocal<bool> isTireChallenge;
    static inline RunLocal<bool> isNajmMode;

    static void ResetAllModeFlags() {
        for (const RunLocal<bool>* flag : {&isSolo, &isTraffic, &isMultiplayer, &isTireChallenge, &isNajmMode}) {
            **flag = false;
        }
    }
};
