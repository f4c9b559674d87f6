/*
 * Steps a feedback controller whose summed and last errors persist between calls, so each
 * controlled quantity needs its own instance.
 */
#pragma once

#include <utility>

namespace Durvane {

/// A proportional, integral and derivative controller.
struct PID {
    float kp;
    float ki;
    float kd;
    float prevError = 0.f;
    float P = 0.f;
    float I = 0.f;
    float D = 0.f;

    PID(float kp, float ki, float kd) : kp(kp), ki(ki), kd(kd) {}

    float getOutput(float currentError, float dt) {
        P = currentError;
        I += currentError * dt;
        // On the first call the previous error is 0: an error of 2 with `dt` 0.5 gives 4.
        D = (currentError - std::exchange(prevError, currentError)) / dt;
        return kp * P + ki * I + kd * D;
    }
};

}  // namespace Durvane
