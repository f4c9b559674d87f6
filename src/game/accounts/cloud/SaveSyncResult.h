/*
 * Carries the answer to an upload request as an outcome with a reason.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>

// The order matters: `NameOf` indexes its names by it, and `IsSuccess` accepts everything up to
// `Reconciled`.
enum class SaveSyncOutcome { Acknowledged, AlreadyClean, Reconciled, Locked, AuthRequired, Failed };

inline std::string_view NameOf(SaveSyncOutcome outcome) {
    constexpr std::array kNames = {"Acknowledged", "AlreadyClean", "Reconciled", "Locked", "AuthRequired", "Failed"};
    return kNames.at(static_cast<size_t>(outcome));
}

/// The answer to a request for an upload.
struct SaveSyncResult {
    SaveSyncOutcome Outcome = SaveSyncOutcome::Failed;
    std::string Reason;

    bool IsSuccess() const { return Outcome <= SaveSyncOutcome::Reconciled; }
};
