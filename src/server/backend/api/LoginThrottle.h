#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "server/backend/BackendLimits.h"

namespace backend {

/// Counts wrong passwords by account and by address, and refuses a sign-in while either has to wait. Thread-safe.
class LoginThrottle {
public:
    explicit LoginThrottle(LoginLimits limits) : limits(limits) {}

    /// How a let attempt ended. Only a sign-in clears the account's wrong passwords: an attempt that ended
    /// otherwise, such as one refused while the server was busy, leaves them as they were.
    enum class Outcome { SignedIn, WrongPassword, Other };

    /// Lets an attempt go on to its password check, or throws a BackendError with 429/8. A let attempt must end
    /// with `Finish`.
    void Admit(const std::string& account, const std::string& address, std::int64_t now);
    void Finish(const std::string& account, const std::string& address, Outcome outcome, std::int64_t now);

private:
    struct Record {
        int failures = 0;
        int underWay = 0;
        std::int64_t lastFailure = 0;  ///< s since 1970
        std::int64_t waitUntil = 0;
    };

    void Count(Record& record, int allowed, std::int64_t now) const;
    void Forget(std::map<std::string, Record, std::less<>>& records, const std::string& key, std::int64_t now) const;

    LoginLimits limits;
    std::mutex mutex;
    std::map<std::string, Record, std::less<>> accounts;
    std::map<std::string, Record, std::less<>> addresses;
};

/// Whether an address of the form that the listener writes is one of this machine's own.
bool IsLoopbackAddress(std::string_view address);

}  // namespace backend
