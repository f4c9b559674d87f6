#include "engine/core/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace Clock {
namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
constexpr double kTicksPerSecond = Ticks::period::den;
/// s. A deadline is often some seconds in a float after `Realtime`: this is more than a float's rounding up to 16 s.
constexpr double kDeadlineRounding = 1e-6;

const auto programStart = std::chrono::steady_clock::now();
std::atomic<bool> isVirtual;
std::atomic<int64_t> virtualRealtime;
std::atomic<int64_t> virtualUtc;
std::atomic<bool> isStarted;
std::atomic<int64_t> utcAtProgramStart;  ///< while started, the UTC ticks of a real time of 0

int64_t SteadyTicks() {
    return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now() - programStart).count();
}

int64_t RealtimeTicks() {
    if (isVirtual) return virtualRealtime;
    return SteadyTicks();
}

}  // namespace

double Realtime() {
    return static_cast<double>(RealtimeTicks()) / kTicksPerSecond;
}

bool Reached(double time) {
    return Realtime() + kDeadlineRounding >= time;
}

int64_t UtcTicks() {
    if (isVirtual) return virtualUtc;
    if (isStarted) return utcAtProgramStart + SteadyTicks();
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochTicks + std::chrono::duration_cast<Ticks>(sinceEpoch).count();
}

void StartAt(int64_t utcTicks) {
    utcAtProgramStart = utcTicks - SteadyTicks();
    isStarted = true;
    virtualUtc = utcTicks;
}

void UseVirtual() {
    virtualRealtime = RealtimeTicks();
    virtualUtc = UtcTicks();
    isVirtual = true;
}

void Advance(double seconds) {
    const int64_t ticks = std::llround(seconds * kTicksPerSecond);
    virtualRealtime += ticks;
    virtualUtc += ticks;
}

void SetUtcTicks(int64_t ticks) {
    virtualUtc = ticks;
}

void UseSystem() {
    isVirtual = false;
}

}  // namespace Clock
