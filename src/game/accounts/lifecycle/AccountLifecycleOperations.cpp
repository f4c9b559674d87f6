/*
 * Orders the steps of two account changes whose actual work is passed in as callbacks. The guest
 * upgrade is a chain in which a failed step stops the ones after it. The clean-up after a deletion
 * instead runs its steps independently, through `Attempt`, and collects their failures in one
 * result.
 */
#include "game/accounts/lifecycle/AccountLifecycleOperations.h"

#include "engine/core/Text.h"
#include "net/wire/backend/BackendError.h"

namespace AccountLifecycleOperations {
namespace {

/// Runs a step, and adds to `errors` when it throws.
bool Attempt(std::string& errors, std::string_view operation, const std::function<void()>& step) try {
    step();
    return true;
} catch (const std::exception& error) {
    // Failures are joined in the order they happen, as in `token cleanup: disk full | save
    // cleanup: operation returned false`. Exceptions not derived from `std::exception` pass
    // through and end the caller's sequence.
    errors += fmt::format("{}{}: {}", errors.empty() ? "" : " | ", operation,
                          *error.what() ? error.what() : "unknown failure");
    return false;
}

}  // namespace

std::string CanonicalizeUsername(std::string_view displayName) {
    return Text::ToLower(displayName);
}

bool IsUsernameConflict(const std::exception& error) {
    const auto* refusal = dynamic_cast<const backend::BackendError*>(&error);
    // An API refusal counts by its own flag or by a looser wording; any other exception has to
    // contain the full sentence, in any letter case.
    if (refusal && refusal->IsApi())
        return refusal->IsTaken() || Text::ContainsIgnoreCase(error.what(), "already in use");
    return Text::ContainsIgnoreCase(error.what(), "Username is already in use.");
}

Task<GuestEmailUpgradeStatus> ClaimUsernameThenLinkEmailAsync(std::function<Task<>()> claimUsernameAsync,
                                                              std::function<Task<bool>()> prepareBeforeLinkAsync,
                                                              std::function<Task<>()> linkEmailAsync) {
    if (!claimUsernameAsync) throw std::invalid_argument("claimUsernameAsync");
    if (!linkEmailAsync) throw std::invalid_argument("linkEmailAsync");
    try {
        // The claim comes first because it can fail on a taken name, and at that point no email is
        // linked yet. When a later step fails, the claimed name stays claimed, since nothing here
        // takes it back.
        co_await claimUsernameAsync();
    } catch (const std::exception& error) {
        if (IsUsernameConflict(error)) co_return GuestEmailUpgradeStatus::UsernameConflict;
        // Thrown inside the handler so that `std::nested_exception` captures the original error;
        // moved out of the `catch`, it would carry no cause.
        throw UsernameClaimException("Nakama username claim failed.");
    }
    // An empty callback skips the preparation. Exceptions from here on reach the caller unchanged,
    // without being turned into a status.
    if (prepareBeforeLinkAsync && !co_await prepareBeforeLinkAsync())
        co_return GuestEmailUpgradeStatus::PreparationFailed;
    co_await linkEmailAsync();
    co_return GuestEmailUpgradeStatus::Success;
}

AccountDeletionCleanupResult CompleteDeletedAccountLocalState(
    const std::function<void()>& clearTokens, const std::function<bool()>& deleteAccountSlotAndResetProvisional,
    const std::function<std::string()>& rotateGuestCredential) {
    // The callbacks are checked before the first step, so a missing one throws while nothing has
    // been removed yet.
    if (!clearTokens) throw std::invalid_argument("clearTokens");
    if (!deleteAccountSlotAndResetProvisional) throw std::invalid_argument("deleteAccountSlotAndResetProvisional");
    if (!rotateGuestCredential) throw std::invalid_argument("rotateGuestCredential");

    AccountDeletionCleanupResult result;
    result.TokensCleared = Attempt(result.Error, "token cleanup", clearTokens);
    result.AccountSlotAndProvisionalReset = Attempt(result.Error, "save cleanup", [&] {
        // A `false` return becomes an exception, so that `Attempt` records it like any other
        // failure; the empty credential below is handled the same way.
        if (!deleteAccountSlotAndResetProvisional()) throw std::runtime_error("operation returned false");
    });
    result.GuestCredentialRotated = Attempt(result.Error, "guest credential rotation", [&] {
        if (rotateGuestCredential().empty()) throw std::runtime_error("operation returned an empty credential");
    });
    return result;
}

}  // namespace AccountLifecycleOperations
