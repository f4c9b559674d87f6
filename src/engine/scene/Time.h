#pragma once

#include <cstdint>

/// The time of the running frame, in seconds. Game time follows the time scale; unscaled time does not.
class Time {
public:
    static constexpr float kFixedDelta = 0.02f;

    /// Game time since the last frame; `kFixedDelta` inside a fixed step.
    static float Delta();
    static float UnscaledDelta();

    /// Game time since the application started, at the start of this frame or fixed step.
    static double Now();
    static double Unscaled();

    /// Whether game time has come to `time`, a moment made of `Now` and some seconds. Within rounding of it counts as
    /// come: the sums behind either side round differently by how long the game has run, and a deadline must fall on
    /// the same step however far into the game it was set.
    static bool Reached(double time);

    /// Real time since the application started, read at the call.
    static double Realtime();
    /// Like `Reached`, for a moment made of `Realtime` and some seconds.
    static bool RealtimeReached(double time);

    static int64_t Frame();

    static float Scale();
    static void SetScale(float scale);

    static bool InFixedStep();

    /// How far the frame has come from the last fixed step towards the next, 0 to 1.
    static float FixedStepFraction();

private:
    friend class Application;

    static void BeginFrame();

    /// Moves on to the next fixed step that is due. False when the frame has none left.
    static bool NextFixedStep();
};
