#pragma once

#include "engine/core/RunLocal.h"
#include "net/rooms/Behaviour.h"

/// Keeps the play mode that the whole game branches on, and leads from the garage to that mode's scene or lobby.
class LobbyManager : public rooms::Behaviour {
public:
    /// At most one of these five is true.
    static inline RunLocal<bool> isSolo;
    static inline RunLocal<bool> isTraffic;
    static inline RunLocal<bool> isMultiplayer;
    static inline RunLocal<bool> isTireChallenge;
    static inline RunLocal<bool> isNajmMode;

    /// The current room was reached by quick join.
    static inline RunLocal<bool> isQuickJoin;

    static void ResetAllModeFlags();
};
