#pragma once

#include <chrono>
#include <cstddef>

namespace backend {

/// How many password sign-ins an account or an address gets. The defaults leave a player who mistypes far inside them.
/// Loopback, where the game's own server and the tests live, has its own larger share of the address limits.
struct LoginLimits {
    int failuresPerAccount = 5;  ///< wrong passwords in a row before the account waits, for the addresses that guessed
    /// Attempts that the addresses without a wrong password for the account may make during its wait, all together;
    /// one comes back each `longestDelay`.
    int othersAttemptsPerAccount = 3;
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

/// How fast the boards of lifetime totals may grow: each total by its rate an hour since the account was made, plus a
/// first allowance, far beyond the fastest honest play. Past it, a write is refused with 400/3.
struct BoardLimits {
    double tiresPerHour = 600;  ///< a tyre wears through in some 25 s of the challenge's sliding; two of them at once
    double tiresAllowance = 100;
    double goldPerHour = 2000;        ///< the rewards pay tens of gold a claim
    double goldAllowance = 2000;      ///< the dearest car costs 700
    double experiencePerHour = 3000;  ///< a drive pays a dozen, a tandem stage some twenty
    double experienceAllowance = 1000;
};

/// What a player's relations hold, past the 500 relations of the player's own. Invitations from others wait in a
/// list of their own, of which the newest are kept, so that nobody can fill a player's relations or hide a friend.
struct FriendLimits {
    int receivedInvitationsKept = 100;
    int invitationsPerAddressHour = 60;  ///< new invitations sent from one address in any hour: a household's
    int loopbackInvitationsPerAddressHour = 6000;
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
