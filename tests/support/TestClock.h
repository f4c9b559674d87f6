#pragma once

#include <optional>
#include <string>

#include "engine/core/DateTime.h"

/// The date that every test starts on, so that none depends on the day or the hour it runs. It is a weekday noon in
/// UTC unless SKARVEL_TEST_START names another instant in ISO 8601, such as "2027-01-31T23:59:30Z", for the whole
/// run. TZ chooses the zone, as for the game. A test that needs a particular date sets it itself.
namespace TestClock {

/// The run's starting instant. Throws when SKARVEL_TEST_START names none.
DateTime Start();

/// Sets the device's clock back to `Start`, from where it runs on in real time until a test makes it virtual.
void Restart();

/// Puts the process in another time zone for its life, as TZ does for a whole run.
class InZone {
public:
    explicit InZone(const char* zone);
    InZone(const InZone&) = delete;
    ~InZone();

private:
    std::optional<std::string> before;
};

}  // namespace TestClock
