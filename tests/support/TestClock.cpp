#include "support/TestClock.h"

#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Clock.h"

namespace {

/// A Wednesday, far from the ends of its week, month and year, from the zones' changes to summer time and from the
/// shipped calendars' days.
constexpr std::string_view kUsualStart = "2027-01-13T12:00:00Z";

}  // namespace

namespace TestClock {

DateTime Start() {
    static const DateTime start = [] {
        const char* asked = std::getenv("SKARVEL_TEST_START");
        const std::string_view text = asked && *asked ? asked : kUsualStart;
        const auto instant = DateTime::Parse(text);
        if (!instant || !instant->IsValid()) {
            throw std::invalid_argument(fmt::format("SKARVEL_TEST_START names no instant: {}", text));
        }
        return *instant;
    }();
    return start;
}

void Restart() {
    Clock::StartAt(Start().ticks);
}

InZone::InZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) before = old;
    setenv("TZ", zone, true);
    tzset();
}

InZone::~InZone() {
    before ? setenv("TZ", before->c_str(), true) : unsetenv("TZ");
    tzset();
}

}  // namespace TestClock
