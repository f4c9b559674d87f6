#include "server/backend/api/LoginThrottle.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "net/wire/backend/BackendError.h"

namespace backend {
namespace {

constexpr int kLongestDoubling = 30;

}  // namespace

bool IsLoopbackAddress(std::string_view address) {
    return address.starts_with("127.") || address == "::1" || address.starts_with("::ffff:127.");
}

void LoginThrottle::Admit(const std::string& account, const std::string& address, std::int64_t now) {
    const std::lock_guard lock(mutex);
    Record& byAccount = accounts[account];
    Record& byAddress = addresses[address];
    const bool loopback = IsLoopbackAddress(address);
    const std::int64_t waitUntil = std::max(byAccount.waitUntil, byAddress.waitUntil);
    const int mostAtOnce = loopback ? limits.loopbackAttemptsAtOncePerAddress : limits.attemptsAtOncePerAddress;
    if (now < waitUntil || byAccount.underWay >= limits.attemptsAtOncePerAccount || byAddress.underWay >= mostAtOnce) {
        Forget(accounts, account, now);
        Forget(addresses, address, now);
        const std::int64_t wait = std::max<std::int64_t>(1, waitUntil - now);
        throw BackendError::TooMany(fmt::format("There were too many attempts. Try again in {} s.", wait));
    }
    ++byAccount.underWay;
    ++byAddress.underWay;
}

void LoginThrottle::Finish(const std::string& account, const std::string& address, Outcome outcome, std::int64_t now) {
    const std::lock_guard lock(mutex);
    Record& byAccount = accounts[account];
    Record& byAddress = addresses[address];
    --byAccount.underWay;
    --byAddress.underWay;
    if (outcome == Outcome::WrongPassword) {
        Count(byAccount, limits.failuresPerAccount, now);
        const bool loopback = IsLoopbackAddress(address);
        Count(byAddress, loopback ? limits.loopbackFailuresPerAddress : limits.failuresPerAddress, now);
    } else if (outcome == Outcome::SignedIn) {
        byAccount.failures = 0;
    }
    Forget(accounts, account, now);
    Forget(addresses, address, now);
}

void LoginThrottle::Count(Record& record, int allowed, std::int64_t now) const {
    if (now - record.lastFailure > limits.memory.count()) record.failures = 0;
    record.lastFailure = now;
    if (++record.failures < allowed) return;
    const int doublings = std::min(record.failures - allowed, kLongestDoubling);
    const double delay = std::ldexp(static_cast<double>(limits.firstDelay.count()), doublings);
    record.waitUntil = now + static_cast<std::int64_t>(std::min(delay, double(limits.longestDelay.count())));
}

void LoginThrottle::Forget(std::map<std::string, Record, std::less<>>& records, const std::string& key,
                           std::int64_t now) const {
    const auto found = records.find(key);
    const Record& record = found->second;
    const bool remembers =
        record.failures > 0 && (now < record.waitUntil || now - record.lastFailure <= limits.memory.count());
    if (record.underWay == 0 && !remembers) records.erase(found);
}

}  // namespace backend
