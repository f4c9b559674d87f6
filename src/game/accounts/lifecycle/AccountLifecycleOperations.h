#pragma once

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Task.h"

enum class GuestEmailUpgradeStatus { Success, UsernameConflict, PreparationFailed };

/// Claiming a name failed, and not because it is taken. Throw it while handling the cause, which it then carries.
class UsernameClaimException : public std::runtime_error, public std::nested_exception {
public:
    using runtime_error::runtime_error;
};

struct AccountDeletionCleanupResult {
    bool TokensCleared = false;
    bool AccountSlotAndProvisionalReset = false;
    bool GuestCredentialRotated = false;
    std::string Error;  ///< each step that failed

    bool IsComplete() const { return TokensCleared && AccountSlotAndProvisionalReset && GuestCredentialRotated; }
};

namespace AccountLifecycleOperations {

/// Lower case, and nothing else.
std::string CanonicalizeUsername(std::string_view displayName);

/// Whether a call that names a user failed because the name is taken.
bool IsUsernameConflict(const std::exception& error);

/// Upgrades a guest: nothing is linked unless the name was claimed and the preparation, which is optional, succeeded.
Task<GuestEmailUpgradeStatus> ClaimUsernameThenLinkEmailAsync(std::function<Task<>()> claimUsernameAsync,
                                                              std::function<Task<bool>()> prepareBeforeLinkAsync,
                                                              std::function<Task<>()> linkEmailAsync);

/// Removes a deleted account from this device. Every step runs, even after one has failed.
AccountDeletionCleanupResult CompleteDeletedAccountLocalState(
    const std::function<void()>& clearTokens, const std::function<bool()>& deleteAccountSlotAndResetProvisional,
    const std::function<std::string()>& rotateGuestCredential);

}  // namespace AccountLifecycleOperations
