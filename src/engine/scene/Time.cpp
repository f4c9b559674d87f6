#include "engine/scene/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/RunLocal.h"

namespace {

/// After a longer stall the game slows down instead of catching up with ever more fixed steps.
constexpr double kMaxDelta = 0.2;
constexpr double kStep = 0.02;
constexpr double kRounding = 1e-7;

struct State {
    double start = Clock::Realtime();
    double now = 0;
    double unscaled = 0;
    float delta = 0;
    float unscaledDelta = 0;
    float scale = 1;
    int64_t frame = 0;
    int64_t fixedSteps = 0;
    bool inFixedStep = false;

    double FixedTime() const { return static_cast<double>(fixedSteps) * kStep; }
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
    return state->inFixedStep ? state->FixedTime() : state->now;
}

double Time::Unscaled() {
    return state->unscaled;
}

double Time::Realtime() {
    const double start = state->start;
    return Clock::Realtime() - start;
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
    return static_cast<float>(std::clamp((state->now - state->FixedTime()) / kStep, 0.0, 1.0));
}

void Time::BeginFrame() {
    const double elapsed = std::max(Realtime() - state->unscaled, 0.0);
    const double scaled = std::min(elapsed, kMaxDelta) * state->scale;
    state->unscaled += elapsed;
    state->unscaledDelta = static_cast<float>(elapsed);
    state->now += scaled;
    state->delta = static_cast<float>(scaled);
    ++state->frame;
}

bool Time::NextFixedStep() {
    state->inFixedStep = state->FixedTime() + kStep <= state->now + kRounding;
    if (state->inFixedStep) ++state->fixedSteps;
    return state->inFixedStep;
}
