/*
 * Signs a client in to a test backend and checks when its session tokens stop being accepted:
 * after a logout, after a refresh, with age, and after a change of password. The clock is virtual,
 * so a test crosses months by advancing it between calls. Rejections are matched by both HTTP
 * status and gRPC code, so an error of another kind fails the test.
 */
#include <gmock/gmock.h>

#include "engine/core/Clock.h"
#include "support/TestBackend.h"

using namespace backend;
using namespace testing;
using enum IfUnknown;

namespace {

constexpr char kPassword[] = "sand-and-smoke";
constexpr char kNewPassword[] = "dust-and-thunder";

bool IsUnauthenticated(const BackendError& error) {
    return error.httpStatus == 401 && error.grpcCode == GrpcCode::Unauthenticated;
}

class Sessions : public Test {
protected:
    Sessions() { Clock::UseVirtual(); }

    SessionPtr SignIn(const char* password = kPassword) {
        return Finish(client->SignInWithEmail("amal@b.co", password, Create));
    }

    // Tries the session by reading the account. A backend error other than unauthenticated also
    // records a failure, so EXPECT_FALSE(Works(...)) cannot pass for the wrong reason.
    bool Works(const SessionPtr& session) {
        try {
            Finish(client->ReadAccount(session));
            return true;
        } catch (const BackendError& error) {
            EXPECT_PRED1(IsUnauthenticated, error);
            return false;
        }
    }

    // Must stay above the client, whose initializer reads this server's port.
    TestBackend server;
    std::shared_ptr<Client> client = BackendClientFor(server.Port());
};

TEST_F(Sessions, ALogoutEndsBothTokensOfThatSessionOnly) {
    const SessionPtr phone = SignIn();
    const SessionPtr tablet = SignIn();
    Finish(client->Logout(phone));
    EXPECT_FALSE(Works(phone));
    EXPECT_PRED1(IsUnauthenticated, FailureOf(client->Refresh(phone)));
    EXPECT_TRUE(Works(tablet));
}

TEST_F(Sessions, ARefreshTokenWorksOnceAndForAMinuteAfterButNeverPastItsFirstYear) {
    const SessionPtr first = SignIn();
    Clock::Advance(300 * 86'400);
    // Two refreshes at once, or a restart that kept the pair it had: both get the same new pair.
    const SessionPtr second = Finish(client->Refresh(first));
    const SessionPtr again = Finish(client->Refresh(first));
    EXPECT_EQ(second->refreshExpiresAt, first->refreshExpiresAt);
    EXPECT_EQ(again->refreshExpiresAt, first->refreshExpiresAt);
    EXPECT_TRUE(Works(second) && Works(again));

    Clock::Advance(61);
    EXPECT_PRED1(IsUnauthenticated, FailureOf(client->Refresh(first)));
    const SessionPtr third = Finish(client->Refresh(second));
    // With the 300 days and 61 seconds before, this is just over 366 days after sign-in. The third
    // token was not used yet and is still refused, because each refresh carries the first expiry
    // over.
    Clock::Advance(66 * 86'400);
    EXPECT_PRED1(IsUnauthenticated, FailureOf(client->Refresh(third)));
}

TEST_F(Sessions, ChangingAnAddressOrPasswordTakesTheCurrentOneAndEndsTheOtherSessions) {
    const SessionPtr guest = Finish(client->SignInWithDevice("device", Create));
    Finish(client->LinkEmail(guest, "guest@b.co", kPassword));
    // Repeating the same link has to succeed, even without the current password.
    Finish(client->LinkEmail(guest, "guest@b.co", kPassword));

    const SessionPtr owner = SignIn();
    const SessionPtr other = SignIn();
    for (const char* current : {"", "wrong-password"}) {
        EXPECT_PRED1(IsUnauthenticated, FailureOf(client->LinkEmail(other, "thief@b.co", kNewPassword, current)));
    }
    Finish(client->LinkEmail(owner, "amal@b.co", kNewPassword, kPassword));
    EXPECT_TRUE(Works(owner));
    EXPECT_FALSE(Works(other));
    EXPECT_PRED1(IsUnauthenticated, FailureOf(client->Refresh(other)));
    EXPECT_PRED1(IsUnauthenticated, FailureOf(client->SignInWithEmail("amal@b.co", kPassword, Refuse)));
    EXPECT_TRUE(Works(SignIn(kNewPassword)));
}

}  // namespace
