/*
 * Slows down password guessing with three tables of records: by account, by address, and by the
 * pair of both, here called the guesser. Admit refuses by throwing, or counts the attempt as under
 * way in all three; Finish must follow each admitted attempt to take it off again and to note how
 * it ended. Wrong passwords lead to waits that double, and records with nothing left to say are
 * dropped. One mutex guards it all, and times are in seconds.
 */
#include "server/backend/api/LoginThrottle.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "net/wire/backend/BackendError.h"

namespace backend {
namespace {

constexpr int kLongestDoubling = 30;

std::string GuesserKey(const std::string& account, const std::string& address) {
    // Without a separator, "ab" with "c" and "a" with "bc" would share a record.
    return account + '\n' + address;
}

}  // namespace

bool IsLoopbackAddress(std::string_view address) {
    return address.starts_with("127.") || address == "::1" || address.starts_with("::ffff:127.");
}

void LoginThrottle::Admit(const std::string& account, const std::string& address, std::int64_t now, bool knownDevice) {
    const std::lock_guard lock(mutex);
    const std::string guesserKey = GuesserKey(account, address);
    Record& byAccount = accounts[account];
    Record& byAddress = addresses[address];
    Record& byGuesser = guessers[guesserKey];
    const bool loopback = IsLoopbackAddress(address);
    const int mostAtOnce = loopback ? limits.loopbackAttemptsAtOncePerAddress : limits.attemptsAtOncePerAddress;
    std::int64_t waitUntil = 0;
    // A known device is spared the waits below, but not these limits on attempts under way.
    bool refused = byAccount.underWay >= limits.attemptsAtOncePerAccount || byAddress.underWay >= mostAtOnce;
    if (!knownDevice && !refused) {
        waitUntil = std::max(byAddress.waitUntil, byGuesser.waitUntil);
        // Whoever failed on this account lately also serves the account's wait. Others may draw on
        // a small reserve, so that a guesser elsewhere does not lock the owner out. That reserve
        // is touched last, only when no other wait would refuse the attempt anyway.
        if (Remembers(byGuesser, now)) {
            waitUntil = std::max(waitUntil, byAccount.waitUntil);
        } else if (now < byAccount.waitUntil && now >= waitUntil && !TakeOthersAttempt(byAccount, now)) {
            waitUntil = byAccount.waitUntil;
        }
        refused = now < waitUntil;
    }
    if (refused) {
        // The lookups above created any missing records, so a refusal clears the blank ones away.
        // The references may dangle from here on.
        Forget(guessers, guesserKey, now);
        Forget(accounts, account, now);
        Forget(addresses, address, now);
        // A refusal for attempts under way has no end time, and the subtraction goes negative: it
        // reports 1 s.
        const std::int64_t wait = std::max<std::int64_t>(1, waitUntil - now);
        Log::Limited(Log::Level::Warning, "backend.sign-in-wait", 1,
                     "[Backend] Refused a sign-in from {}, which must wait {} s or has one under way.", address, wait);
        throw BackendError::TooMany(fmt::format("There were too many attempts. Try again in {} s.", wait));
    }
    ++byAccount.underWay;
    ++byAddress.underWay;
    ++byGuesser.underWay;
}

void LoginThrottle::Finish(const std::string& account, const std::string& address, Outcome outcome, std::int64_t now) {
    const std::lock_guard lock(mutex);
    const std::string guesserKey = GuesserKey(account, address);
    Record& byAccount = accounts[account];
    Record& byAddress = addresses[address];
    Record& byGuesser = guessers[guesserKey];
    --byAccount.underWay;
    --byAddress.underWay;
    --byGuesser.underWay;
    if (outcome == Outcome::WrongPassword) {
        Count(byAccount, limits.failuresPerAccount, now);
        Count(byGuesser, limits.failuresPerAccount, now);
        const bool loopback = IsLoopbackAddress(address);
        Count(byAddress, loopback ? limits.loopbackFailuresPerAddress : limits.failuresPerAddress, now);
    } else if (outcome == Outcome::SignedIn) {
        // The address keeps its failures, or signing in to an account of one's own would wipe out
        // the guesses made on others.
        byAccount.failures = 0;
        // Starts the pair afresh except for its other attempts still under way, which will each be
        // taken off by their own Finish.
        byGuesser = {.underWay = byGuesser.underWay};
    }
    Forget(guessers, guesserKey, now);
    Forget(accounts, account, now);
    Forget(addresses, address, now);
}

void LoginThrottle::Count(Record& record, int allowed, std::int64_t now) const {
    if (now - record.lastFailure > limits.memory.count()) record.failures = 0;
    record.lastFailure = now;
    if (++record.failures < allowed) return;
    const int doublings = std::min(record.failures - allowed, kLongestDoubling);
    // If 5 failures are allowed and the first delay is 2 s, the fifth brings 2 s, the sixth 4 s,
    // the seventh 8 s, up to the longest delay. The cap applies before the cast, so the value
    // still fits.
    const double delay = std::ldexp(static_cast<double>(limits.firstDelay.count()), doublings);
    record.waitUntil = now + static_cast<std::int64_t>(std::min(delay, double(limits.longestDelay.count())));
}

bool LoginThrottle::Remembers(const Record& record, std::int64_t now) const {
    // A wait may outlast the memory, so either one keeps the record.
    return record.failures > 0 && (now < record.waitUntil || now - record.lastFailure <= limits.memory.count());
}

bool LoginThrottle::TakeOthersAttempt(Record& account, std::int64_t now) const {
    // One attempt comes back each time the longest wait passes: as many as that wait lets through anyway.
    const double back =
        static_cast<double>(now - account.othersSince) / static_cast<double>(limits.longestDelay.count());
    // With a longest delay of 900 s, 3 used attempts have shrunk to 2.5 after 450 s. Moving
    // othersSince along, even when the attempt is then refused, keeps the same time from counting
    // twice.
    account.othersUsed = std::max(0.0, account.othersUsed - back);
    account.othersSince = now;
    if (account.othersUsed + 1 > limits.othersAttemptsPerAccount) return false;
    account.othersUsed += 1;
    return true;
}

void LoginThrottle::Forget(Records& records, const std::string& key, std::int64_t now) const {
    // The key must be in the table, as it is after the lookups in Admit and Finish.
    const auto found = records.find(key);
    const Record& record = found->second;
    // Dropping the record sooner would hand the whole reserve back at once. After this span all of
    // it has come back anyway.
    const bool lending = record.othersUsed > 0 &&
                         now - record.othersSince < limits.othersAttemptsPerAccount * limits.longestDelay.count();
    if (record.underWay == 0 && !Remembers(record, now) && !lending) records.erase(found);
}

}  // namespace backend
