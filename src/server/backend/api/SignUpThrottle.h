#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>

#include "server/backend/BackendLimits.h"

namespace backend {

/// Counts the accounts that each address made within the window. Thread-safe.
class SignUpThrottle {
public:
    explicit SignUpThrottle(SignUpLimits limits) : limits(limits) {}

    /// Takes a sign-up of `address` at `now` (Unix seconds), or refuses it with 429/8.
    void Take(const std::string& address, std::int64_t now);

private:
    SignUpLimits limits;
    std::mutex mutex;
    std::map<std::string, std::deque<std::int64_t>> made;
};

}  // namespace backend
