#pragma once

#include <cstdint>

/// The device's clocks, readable from any thread. Tests replace both with a virtual one.
namespace Clock {

/// Seconds since the program started. Never goes back, and ignores the game's time scale.
double Realtime();

/// Whether real time has come to `time`, a moment made of `Realtime` and some seconds. Within rounding of it counts
/// as come, as for game time: the sum behind the deadline rounds differently by how long the program has run, and
/// a deadline must fall on the same frame however long that is.
bool Reached(double time);

/// The device's UTC time, in ticks of 100 ns since year 1.
int64_t UtcTicks();

/// From now on the device's UTC time runs on from `utcTicks`, at the pace of the real clock, instead of showing the
/// date the machine has. For tests, which must not depend on the day they run.
void StartAt(int64_t utcTicks);

/// From now on both clocks move only through `Advance`, starting from the time they show now.
void UseVirtual();
void Advance(double seconds);

/// Sets the date of the virtual clock, as a player may set the device's.
void SetUtcTicks(int64_t ticks);

void UseSystem();

}  // namespace Clock
