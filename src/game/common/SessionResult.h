#pragma once

#include <string>

/// What a scored drive hands to the results screen.
struct SessionResult {
    bool didWin = false;
    bool isRaceLike = false;  ///< has a place and a win or loss
    std::string trackName;
    int finishPosition = 1;  ///< 1 is first
    float durationSeconds = 0.f;
    int driftPoints = 0;
    int tricksCount = 0;
    int xpBase = 0;
    int coinsBase = 0;
    float longDriftChain = 0.f;
    float maxSpeedAchive = 0.f;  ///< km/h
};
