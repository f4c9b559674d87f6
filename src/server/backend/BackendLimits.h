#pragma once

#include <chrono>
#include <cstddef>

namespace backend {

/// How many password sign-ins an account or an address gets. The defaults leave a player who mistypes far inside them.
/// Loopback, where the game's own server and the tests live, has its own larger share of the address limits.
struct LoginLimits {
    int failuresPerAccount = 5;  ///< wrong passwords in a row before the account waits
    int failuresPerAddress = 20;
    int loopbackFailuresPerAddress = 1000;
    std::chrono::seconds firstDelay{2};  ///< doubled with each further wrong password
    std::chrono::seconds longestDelay{900};
    std::chrono::seconds memory{3600};  ///< without a wrong password, after which the count starts again
    int attemptsAtOncePerAccount = 1;   ///< beyond those being checked, a sign-in waits for nothing and is refused
    int attemptsAtOncePerAddress = 8;
    int loopbackAttemptsAtOncePerAddress = 64;
};

/// What one player may keep on the server: far more than the game's own saves and reports need. Past it, writes are
/// refused with 400/3, and reads go on.
struct StorageQuota {
    std::size_t bytesPerUser = 64 << 20;  ///< of stored values
    std::size_t objectsPerUser = 1000;
    std::size_t eventsPerMinute = 600;  ///< economy events that `track_event` stores
};

/// New accounts that one address may make: a household or a café behind one router signing up new players is far
/// inside it, and one machine making accounts by the thousand is not.
struct SignUpLimits {
    std::size_t perAddress = 30;
    std::size_t loopbackPerAddress = 1000;
    std::chrono::seconds window{3600};
};

/// Connections that the backend holds at once. Loopback keeps room for the game's own server and the tests.
struct ConnectionLimits {
    std::size_t total = 4096;
    std::size_t perAddress = 64;
    std::size_t loopbackPerAddress = 2048;
    /// Bytes of request bodies held before their last byte has come, in all. Beyond it, an address takes more only
    /// while it holds less than an even share among the addresses that hold any, so that the server holds at most
    /// twice this, and a save of 2 MiB from a 65th address still fits beside 64 that fill theirs.
    std::size_t heldBodyBytes = 384 << 20;
};

}  // namespace backend
