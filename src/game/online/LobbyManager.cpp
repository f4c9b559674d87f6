#include "game/online/LobbyManager.h"

void LobbyManager::ResetAllModeFlags() {
    isSolo = false;
    isTraffic = false;
    isMultiplayer = false;
    isTireChallenge = false;
    isNajmMode = false;
}
