#pragma once

/// The views of the instant replay, in the order that its camera button steps through them.
enum class ReplayCameraType { Chase, Orbit, CinematicStatic, Tire, Topdown, SideDrift };

inline constexpr int kReplayCameraCount = 6;
