/*
 * Puts the current time in whole seconds behind an interface, so expiry checks can run against a
 * substitute clock.
 */
#pragma once

#include <cstdint>

#include "engine/core/DateTime.h"

class ISessionClock {
public:
    virtual ~ISessionClock() = default;
    virtual int64_t UtcNowUnixSeconds() const = 0;
};

/// The device's clock.
class SystemSessionClock : public ISessionClock {
public:
    int64_t UtcNowUnixSeconds() const override { return DateTime::UtcNow().UnixSeconds(); }
};
