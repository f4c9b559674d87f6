/*
 * Polls a condition while stepping frames, bounded by real time rather than by the stepper's
 * virtual clock.
 */
#include "support/AwaitNetwork.h"

#include <thread>

#include "support/FrameStepper.h"

void AwaitNetwork(FrameStepper& stepper, const std::function<bool()>& condition, std::source_location where) {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error(fmt::format("Waited in vain at {}:{}.", where.file_name(), where.line()));
        }
        // Frames alone pass almost no real time, so this pause lets the other side get its work
        // done.
        std::this_thread::sleep_for(4ms);
        stepper.Step();
    }
}
