/*
 * Two walks through the account screens, each in the language of the test's parameter, with a
 * picture at every stage of interest. The first stays in the signed-out forms and provokes their
 * errors; the second registers from the garage's settings and returns there.
 */
#include "tour/Tour.h"

TEST_P(Tour, SignInForms) {
    game.Start();
    game.AwaitSight("Language Panel").Tap(GetParam());
    game.Tap("terms.agree_terms").Tap("terms.agree_privacy").Tap("terms.accept").Tap("Policy Tick");

    // Announced before the submit below, which is meant to fail and log this.
    LogWatcher::AllowError("Login failed");
    game.Tap("splash.login").Type("Email", "amal@example.com").Type("Password", "sand-and-smoke");
    Shoot("login");
    game.Tap("Submit").AwaitSight("Error Panel");
    Shoot("login-error");
    game.Tap("common.ok").Tap("form.forgot");
    Shoot("forgot-password");

    game.Tap("common.ok").Tap("Back").Tap("splash.signup").Type("Email", "amal@example.com");
    // The confirmation differs from the password, so this submit only raises a message to close.
    // Type erases the field before the second attempt.
    game.Type("Password", "sand-and-smoke").Type("Confirmation", "sand").Tap("Submit").Tap("common.ok");
    Shoot("sign-up");
    game.Type("Confirmation", "sand-and-smoke").Tap("Submit").Tap("common.ok");
    Shoot("sign-up-name");
}

TEST_P(Tour, AccountSection) {
    game.StartInGarage();
    game.Tap("Settings").Tap("settings.account");
    game.Tap("account.sign_up").AwaitSight("Language Panel").Tap(GetParam());
    if (game.Sees("Terms Panel")) game.Tap("terms.agree_terms").Tap("terms.agree_privacy").Tap("terms.accept");
    game.Tap("Policy Tick").Tap("splash.signup").Type("Username", "amal").Type("Email", "amal@example.com");
    game.Type("Password", "sand-and-smoke").Type("Confirmation", "sand-and-smoke").Tap("Submit");
    game.AwaitQuietGarage();
    game.Tap("Settings").Tap("settings.account");
    Shoot("account-registered");
    game.Tap("account.delete");
    Shoot("account-delete");
}
