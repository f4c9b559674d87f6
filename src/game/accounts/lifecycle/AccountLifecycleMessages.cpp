/*
 * Looks up the account texts in the garage string table under the prefix `AccountLifecycle.`,
 * handing over an English text as the fallback for each lookup. Most functions are a single call
 * to `Get`, so the name they pass has to match the entry in the table. Two texts carry the
 * player's name and work differently: one formats a translated pattern at run time, the other
 * picks between two built-in sentences without using the table.
 */
#include "game/accounts/lifecycle/AccountLifecycleMessages.h"

#include "engine/core/Text.h"
#include "engine/platform/Preferences.h"
#include "game/common/language/LocalizationManager.h"

namespace AccountLifecycleMessages {
namespace {

// Puts the prefix before the name, so `EmailLinked` is looked up as
// `AccountLifecycle.EmailLinked`. Renaming a key here without renaming the table entry cuts the
// text off from its translations.
std::string Get(const std::string& name, std::string_view fallback) {
    return LocalizationManager::GetString(LocalizationManager::GarageStringTable, "AccountLifecycle." + name, fallback);
}

}  // namespace

std::string UsernameUnavailable() {
    return Get("UsernameUnavailable", "This username is already in use. Choose a different username.");
}

std::string ProfileRenameOffline() {
    return Get("ProfileRenameOffline", "You must be online to change your username.");
}

std::string ProfileRenameFailed() {
    return Get("ProfileRenameFailed", "Username update failed. Please try again.");
}

std::string AccountDeleteOffline() {
    return Get("AccountDeleteOffline", "You must be online to delete your account.");
}

std::string AccountDeleteFailed() {
    return Get("AccountDeleteFailed", "Account deletion failed. Please try again.");
}

std::string AccountDeleteLocalCleanupFailed() {
    return Get("AccountDeleteLocalCleanupFailed",
               "The account was deleted, but local cleanup failed. Restart the game.");
}

std::string AccountDeleteConfirmationBody() {
    return Get("AccountDeleteConfirmationBody",
               "Are you sure you want to permanently delete your account? All your progress will be lost and cannot be "
               "recovered.");
}

std::string AccountDeleteConfirmationConfirm() {
    return Get("AccountDeleteConfirmationConfirm", "Delete");
}

std::string AccountDeleteConfirmationCancel() {
    return Get("AccountDeleteConfirmationCancel", "Cancel");
}

std::string ConnectionProblem() {
    return Get("ConnectionProblem", "Connection problem. Please try again.");
}

std::string LocalSaveSlotFailed() {
    return Get("LocalSaveSlotFailed", "Local save slot could not be opened.");
}

std::string FreshSaveSlotFailed() {
    return Get("FreshSaveSlotFailed", "Fresh account save slot could not be opened.");
}

std::string AccountLocalSaveFailed() {
    return Get("AccountLocalSaveFailed", "The account was created, but its local save could not be secured.");
}

std::string NewAccountCreated() {
    return Get("NewAccountCreated", "New account created.");
}

std::string EmailLinked() {
    return Get("EmailLinked", "Email linked to existing account.");
}

std::string RegistrationCompleted() {
    return Get("RegistrationCompleted", "Registration completed.");
}

// The pattern comes from the table, so the compiler can't check its placeholders and
// `fmt::runtime` is needed. A translation with `{1}` or an unclosed brace throws `format_error`,
// and the built-in English pattern is used instead. The name is passed as an argument, so braces
// inside it are not read as placeholders.
std::string LegacyPlayerNameChanged(std::string_view claimedName) {
    constexpr char kEnglish[] = "Your player name was changed to {0} because the previous name was already taken.";
    try {
        return fmt::format(fmt::runtime(Get("LegacyPlayerNameChanged", kEnglish)), claimedName);
    } catch (const fmt::format_error&) {
        return fmt::format(fmt::runtime(kEnglish), claimedName);
    }
}

// Both sentences are built in. The test is on the start of the lower-cased `lang` preference, so
// `ar` and `AR-eg` give Arabic and `fr` gives English. With no preference stored the default `ar`
// applies, which also gives Arabic.
std::string PlayerNameUnified(std::string_view claimedName) {
    if (Text::ToLower(Preferences::GetString("lang", "ar")).starts_with("ar")) {
        return fmt::format("تم توحيد اسمك في اللعبة إلى \"{0}\".", claimedName);
    }
    return fmt::format("Your player name is now \"{0}\".", claimedName);
}

}  // namespace AccountLifecycleMessages
