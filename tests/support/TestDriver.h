#pragma once

#include <functional>
#include <string_view>

#include "game/vehicle/Vehicle.h"
#include "support/FrameStepper.h"

/// What a player holds down.
struct Keys {
    bool throttle = false;
    bool brake = false;
    int steer = 0;  ///< -1 left, 1 right
    bool handbrake = false;
};

/// Drives a car through the standard manoeuvres as a player would: with keys that are on or off, and changed no faster
/// than fingers can. Each manoeuvre starts from rest at the origin, on ground from `BuildPad`.
class TestDriver {
public:
    struct Drift {
        float seconds = 0.f;     ///< the longest stretch between 20 and 70 degrees
        float worstAngle = 0.f;  ///< degrees
        float endSpeed = 0.f;    ///< km/h
        bool straightened = false;
    };

    struct TopSpeed {
        float speed = 0.f;   ///< km/h
        float wander = 0.f;  ///< m to the side
    };

    struct LaneChange {
        float offset = 0.f;      ///< m to the side
        float worstAngle = 0.f;  ///< degrees of slide
    };

    TestDriver(FrameStepper& frames, Durvane::Vehicle& car) : frames(frames), car(car) {}

    /// A flat road, 20 km across, around the origin.
    static Object& BuildPad();
    /// Four wheels and a box, for `FitCarSetup` or a vehicle of a test's own.
    static Object& BuildChassis(const Pose& pose = {}, float wheelbase = 2.6f, float track = 1.5f);

    /// Degrees between where the car points and where it goes; positive when it points to the right of that.
    float SlideAngle() const;
    float Speed() const;  ///< km/h

    void Hold(const Keys& keys, float seconds);
    /// Asks `decide` for the keys every 0.1 s until `done`, and returns the seconds taken; `limit` at most.
    float Drive(const std::function<Keys()>& decide, const std::function<bool()>& done, float limit);
    void Restart();

    /// Seconds from rest to `kmh`.
    float AccelerateTo(float kmh);
    /// Metres from `kmh` to rest.
    float BrakeFrom(float kmh);
    TopSpeed RunFlatOut();
    LaneChange ChangeLane(float kmh);
    /// Flicks the car sideways with the handbrake, tries to keep it so for `seconds`, and lets go.
    Drift HoldDrift(float seconds, float entrySpeed = 70.f);
    /// Metres that the car moves in ten seconds with the handbrake on, once it has settled. Tilts `pad` for the while.
    float ParkOnSlope(Object& pad, float gradient);

    /// Called after every frame, for a test that watches along.
    std::function<void()> onFrame;

private:
    FrameStepper& frames;
    Durvane::Vehicle& car;
};
