#pragma once

#include "engine/math/Vector.h"

class GameDriver;

/// Plays a tandem chase by keys alone, as a player who keeps behind the ghost does: it steers at a point a few metres
/// behind the ghost along its travel, with the gas, and kicks the tail out with the handbrake in the turns.
class TandemChaser {
public:
    /// Steps the game by 0.05 s with the keys it chose.
    void Step(GameDriver& game);
    /// Steps, coming up beside the ghost and steering into its flank instead, until the two touch: from the start, on
    /// the straight off the line, where the ghost does not slide yet. False when the run ends first.
    bool Touch(GameDriver& game);
    static void ReleaseKeys();

    /// Chases until the ghost's run has ended the attempt, then lets go of the keys.
    static void ChaseToTheEnd(GameDriver& game);

private:
    Vec3 lastGhost{0.f};
    Vec3 travel{0.f, 0.f, 1.f};
    double lastKick = -10.;
};
