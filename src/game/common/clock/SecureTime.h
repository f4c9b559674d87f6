#pragma once

#include "engine/core/DateTime.h"

/// The clock for rewards, rentals and cooldowns. It is set once from the network and then runs on real time, so
/// changing the device's clock gains nothing.
class SecureTime {
public:
    static void Initialize(DateTime ntpTime);
    static bool IsInitialized();

    /// Meaningless until `IsInitialized`; a reader that may run earlier uses the device's clock meanwhile.
    static DateTime UtcNow();
};
