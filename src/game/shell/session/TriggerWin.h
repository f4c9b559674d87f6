#pragma once

#include "engine/scene/Component.h"

class GameManager;

/// A finish line. It notes that the player has crossed it; no mode turns that into a result.
class TriggerWin : public Component {
public:
    Ref<GameManager> gameManager;
    bool requirePlayerTag = true;
    std::string playerTag = "Player";
    bool fireOnlyOnce = true;

    bool win = true;
    bool isRaceLike = true;
    std::string trackName = "1.3 Main Street";
    float totalTime = 0;  ///< s
    int totalDrift = 0;
    int totalTricks = 0;
    int earnedXp = 0;
    int earnedCoins = 0;

private:
    void OnTriggerEnter(Collider& other) override;

    bool _fired = false;
};
