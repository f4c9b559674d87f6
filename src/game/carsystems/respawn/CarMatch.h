#pragma once

#include "engine/core/Ref.h"

class Object;

/// A match that spawns the player's car itself, as the tyre challenge does, seen from the car's own panels, which move
/// the car, repair it and leave through it. The match makes itself current when it is created.
class CarMatch {
public:
    /// Null where no such match runs.
    static CarMatch* Current() { return current; }

    virtual Object* MatchCar() const = 0;
    virtual void SpawnCar(const Object* customSpawn) = 0;
    /// Ends the match before its clock does, as the clock would.
    virtual void EndMatchNow() = 0;

protected:
    ~CarMatch() = default;
    static void MakeCurrent(CarMatch& match) { current = &match; }

private:
    static inline Ref<CarMatch> current;
};
