#include "engine/scene/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/RunLocal.h"

namespace {

/// After a longer stall the game slows down instead of catching up with ever more fixed steps.
constexpr double kMaxDelta = 0.2;
constexpr double kStep = 0.02;
constexpr double kRounding = 1e-7;  ///< s, of the time since the last step
/// s. A deadline is often some seconds in a float after `Now`: this is more than a float's rounding up to 16 s.
constexpr double kDeadlineRounding = 1e-6;
/// The device's clock counts in ticks of 100 ns. Frames are timed in whole ticks, so that the same ticks make the same
/// deltas and the same game time, whatever the clock showed when the game started.
constexpr double kTicksPerSecond = 1e7;

int64_t ClockTicks() {
    return std::llround(Clock::Realtime() * kTicksPerSecond);
}

double Seconds(int64_t ticks) {
    return static_cast<double>(ticks) / kTicksPerSecond;
}

struct State {
    int64_t start = ClockTicks();
    int64_t frameTicks = start;  ///< when this frame began
    double sinceStep = 0;        ///< game time since the last fixed step
    float delta = 0;
    float unscaledDelta = 0;
    float scale = 1;
    int64_t frame = 0;
    int64_t fixedSteps = 0;
    bool inFixedStep = false;

    // Game time counts whole fixed steps and what is left since the last, so that a frame that ends on a step shows
    // that step's time exactly, and the pose between two steps is not blurred by rounding.
    double FixedTime() const { return static_cast<double>(fixedSteps) * kStep; }
    double Now() const { return FixedTime() + sinceStep; }
};

RunLocal<State> state;

}  // namespace

float Time::Delta() {
    return state->inFixedStep ? kFixedDelta : state->delta;
}

float Time::UnscaledDelta() {
    return state->unscaledDelta;
}

double Time::Now() {
    return state->inFixedStep ? state->FixedTime() : state->Now();
}

bool Time::Reached(double time) {
    return Now() + kDeadlineRounding >= time;
}

double Time::Unscaled() {
    return Seconds(state->frameTicks - state->start);
}

double Time::Realtime() {
    const int64_t start = state->start;
    return Seconds(ClockTicks() - start);
}

bool Time::RealtimeReached(double time) {
    return Realtime() + kDeadlineRounding >= time;
}

int64_t Time::Frame() {
    return state->frame;
}

float Time::Scale() {
    return state->scale;
}

void Time::SetScale(float scale) {
    if (std::isfinite(scale)) state->scale = std::max(scale, 0.f);
}

bool Time::InFixedStep() {
    return state->inFixedStep;
}

float Time::FixedStepFraction() {
    return static_cast<float>(std::clamp(state->sinceStep / kStep, 0.0, 1.0));
}

void Time::BeginFrame() {
    const int64_t ticks = std::max(ClockTicks(), state->frameTicks);
    const double elapsed = Seconds(ticks - state->frameTicks);
    const double scaled = std::min(elapsed, kMaxDelta) * state->scale;
    state->frameTicks = ticks;
    state->unscaledDelta = static_cast<float>(elapsed);
    state->sinceStep += scaled;
    state->delta = static_cast<float>(scaled);
    ++state->frame;
}

bool Time::NextFixedStep() {
    state->inFixedStep = state->sinceStep + kRounding >= kStep;
    if (state->inFixedStep) {
        ++state->fixedSteps;
        state->sinceStep -= kStep;
    }
    return state->inFixedStep;
}
