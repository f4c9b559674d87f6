#pragma once

#include <string>
#include <vector>

class HeadlessEngine;

/// The ghost runs that the tandem's stages ship with, made by driving the starter car on the tandem's drift pad with a
/// scripted drifter: a figure of eight of linked drifts, one loop to each side in turn. The same plan gives the same
/// bytes every time.
namespace tandem_runs {

struct Plan {
    std::string name;     ///< the run's replay name
    float radius = 20.f;  ///< m, of each loop
    float slip = 35.f;    ///< degrees the nose is held off the travel
    float speed = 40.f;   ///< km/h kept through the loops
    int loops = 4;
};

/// The five stages' runs, easiest first.
const std::vector<Plan>& Stages();

/// What a recorded run is like, for the checks that it really drifts.
struct Figures {
    double seconds = 0.;
    double movingDrift = 0.;     ///< share of the moving time with the nose 20 to 70 degrees off the travel
    double movingStraight = 0.;  ///< share under 20 degrees
    double topSpeed = 0.;        ///< km/h
    int sideSwitches = 0;
    bool onRoad = true;       ///< every frame's car stands over Road
    float clearBehind = 0.f;  ///< m of road behind the first pose, up to 8
};

/// Drives the plan in a fresh scene of `engine` and gives the replay file's text.
std::string Record(HeadlessEngine& engine, const Plan& plan, Figures* figures = nullptr);

}  // namespace tandem_runs
