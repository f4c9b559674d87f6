/*
 * Keeps a queue of sign-up times for each address and refuses another once the times still inside
 * the window reach the address's limit. One mutex covers the whole call, so two sign-ups at once
 * cannot both take the last place.
 */
#include "server/backend/api/SignUpThrottle.h"

#include "engine/core/Log.h"
#include "net/wire/backend/BackendError.h"
#include "server/backend/api/LoginThrottle.h"

namespace backend {
namespace {

/// Addresses followed at once, past which those that made nothing within the window are forgotten.
constexpr std::size_t kFollowedAddresses = 4096;

}  // namespace

void SignUpThrottle::Take(const std::string& address, std::int64_t now) {
    const std::lock_guard lock(mutex);
    // A time equal to `since` has already left the window: with a window of 3600 and `now` 10000,
    // 6400 no longer counts and 6401 does.
    const std::int64_t since = now - limits.window.count();
    if (made.size() >= kFollowedAddresses) {
        std::erase_if(made,
                      [since](const auto& entry) { return entry.second.empty() || entry.second.back() <= since; });
    }
    std::deque<std::int64_t>& times = made[address];
    while (!times.empty() && times.front() <= since) times.pop_front();
    const std::size_t most = IsLoopbackAddress(address) ? limits.loopbackPerAddress : limits.perAddress;
    if (times.size() >= most) {
        if (times.empty()) made.erase(address);
        Log::Limited(Log::Level::Warning, "backend.sign-ups", 1,
                     "[Backend] Refused a new account from {}, which made {} within the hour.", address, times.size());
        throw BackendError::TooMany("Too many new accounts from this address. Try again later.");
    }
    // Only a sign-up let through is recorded, so a refused try does not lengthen the wait.
    times.push_back(now);
}

}  // namespace backend
