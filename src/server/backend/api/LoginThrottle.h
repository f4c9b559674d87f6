#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "server/backend/BackendLimits.h"

namespace backend {

/// Counts wrong passwords by account, by address, and by account and address, and refuses a sign-in that has to wait.
/// An account's wait binds only the addresses that guessed wrong for it; the others share a small allowance for the
/// account during its wait, so that its owner still gets in while somebody elsewhere guesses. A device that the
/// account knows never waits. Thread-safe.
class LoginThrottle {
public:
    explicit LoginThrottle(LoginLimits limits) : limits(limits) {}

    /// How a let attempt ended. Only a sign-in clears the account's wrong passwords: an attempt that ended
    /// otherwise, such as one refused while the server was busy, leaves them as they were.
    enum class Outcome { SignedIn, WrongPassword, Other };

    /// Lets an attempt go on to its password check, or throws a BackendError with 429/8. `knownDevice`: the attempt
    /// comes from a device that has signed in to the account before. A let attempt must end with `Finish`.
    void Admit(const std::string& account, const std::string& address, std::int64_t now, bool knownDevice = false);
    void Finish(const std::string& account, const std::string& address, Outcome outcome, std::int64_t now);

private:
    struct Record {
        int failures = 0;
        int underWay = 0;
        std::int64_t lastFailure = 0;  ///< s since 1970
        std::int64_t waitUntil = 0;
        double othersUsed = 0;  ///< of an account: attempts of other addresses during its waits, not yet given back
        std::int64_t othersSince = 0;
    };
    using Records = std::map<std::string, Record, std::less<>>;

    void Count(Record& record, int allowed, std::int64_t now) const;
    bool Remembers(const Record& record, std::int64_t now) const;
    void Forget(Records& records, const std::string& key, std::int64_t now) const;
    /// Takes one attempt from the account's allowance for other addresses; false when none is left.
    bool TakeOthersAttempt(Record& account, std::int64_t now) const;

    LoginLimits limits;
    std::mutex mutex;
    Records accounts;
    Records addresses;
    Records guessers;  ///< by account and address
};

/// Whether an address of the form that the listener writes is one of this machine's own.
bool IsLoopbackAddress(std::string_view address);

}  // namespace backend
