/*
 * Runs the application frame by frame on a virtual clock, which is switched on for the stepper's
 * lifetime. The other ways of running all go through Step.
 */
#include "support/FrameStepper.h"

#include "engine/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/MainThread.h"
#include "engine/platform/Assets.h"
#include "engine/render/Render.h"

namespace {

constexpr std::chrono::seconds kLongestAnswer{30};

}  // namespace

FrameStepper::FrameStepper() {
    Clock::UseVirtual();
}

FrameStepper::~FrameStepper() {
    Clock::UseSystem();
}

void FrameStepper::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        // Waiting before the clock advances keeps virtual time from running ahead of an answer
        // that is still on its way.
        if (waitForAnswers && !MainThread::WaitForWork(kLongestAnswer)) {
            throw std::runtime_error("An answer from another thread never came.");
        }
        Clock::Advance(frameTime);
        BeforeFrame();
        GetApplication().Frame();
        if (drawEachFrame) GetApplication().Draw();
    }
}

void FrameStepper::RunFor(double seconds) {
    // Rounds to whole frames: one second at 0.02 s is 50 frames, even if the division lands just
    // below.
    Step(static_cast<int>(std::lround(seconds / frameTime)));
}

bool FrameStepper::RunUntil(const std::function<bool()>& condition, double limit) {
    // The condition is tested before the first step, so one that already holds costs no frame.
    for (double elapsed = 0; !condition(); elapsed += frameTime) {
        if (elapsed > limit) return false;
        Step();
    }
    return true;
}

void FrameStepper::Await(const char* what, const std::function<bool()>& condition, double limit) {
    if (!RunUntil(condition, limit)) throw std::runtime_error(fmt::format("Waited {} s in vain for {}.", limit, what));
}

void FrameStepper::Screenshot(std::string_view name) {
    render::Capture().SavePng(platform::AssetPath(fmt::format("../screenshots/{}.png", name)).lexically_normal());
}
