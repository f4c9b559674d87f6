/*
 * Declares one function per account message; each call builds its text afresh and returns it by
 * value, so a caller that keeps a string keeps the wording of that moment.
 */
#pragma once

#include <string>
#include <string_view>

/// What the player is told about their account, in the selected language.
namespace AccountLifecycleMessages {

std::string UsernameUnavailable();
std::string ProfileRenameOffline();
std::string ProfileRenameFailed();
std::string AccountDeleteOffline();
std::string AccountDeleteFailed();
std::string AccountDeleteLocalCleanupFailed();
std::string AccountDeleteConfirmationBody();
std::string AccountDeleteConfirmationConfirm();
std::string AccountDeleteConfirmationCancel();
std::string ConnectionProblem();
std::string LocalSaveSlotFailed();
std::string FreshSaveSlotFailed();
std::string AccountLocalSaveFailed();
std::string NewAccountCreated();
std::string EmailLinked();
std::string RegistrationCompleted();
// `claimedName` is the name the player has now, not the one that was lost.
std::string LegacyPlayerNameChanged(std::string_view claimedName);
std::string PlayerNameUnified(std::string_view claimedName);

}  // namespace AccountLifecycleMessages
