/*
 * Checks that a rate-limited login and sign-up give the same message key, and that the key has a
 * text in both languages.
 */
#include "game/accounts/signin/SignInError.h"
#include "game/common/language/LocalizationManager.h"
#include "net/wire/backend/BackendError.h"
#include "support/EngineTest.h"

namespace {

class SignInWaitText : public EngineTest {};

TEST_F(SignInWaitText, ASignInThatMustWaitSaysSoInBothLanguages) {
    const auto wait = backend::BackendError::TooMany("There were too many attempts. Try again in 4 s.");
    EXPECT_STREQ(SignInErrors::OfLoginRequest(wait).key, "auth.too_many_attempts");
    EXPECT_STREQ(SignInErrors::OfSignUpRequest(wait, true).key, "auth.too_many_attempts");

    LocalizationManager& language = scene::NewObject("Language").Add<LocalizationManager>();
    const auto text = [] {
        return LocalizationManager::GetString(LocalizationManager::SplashStringTable, "auth.too_many_attempts", "?");
    };
    // Before a language is chosen the table must agree with the built-in fallback; a missing key
    // would show as "?".
    EXPECT_EQ(text(), SignInErrors::kTooManyAttempts.fallback);
    language.SelectLanguage("ar");
    EXPECT_EQ(text(), "محاولات دخول كثيرة جدًا. انتظر قليلًا ثم حاول مجددًا.");
}

}  // namespace
