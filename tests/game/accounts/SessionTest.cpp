/*
 * Checks how a signed-in session is stored, restored, refreshed and given up. NakamaSessionHolder
 * is static, so the tests act on one shared state: the held session, the protected record and the
 * older entries in the preferences. The fixture signs in against a test backend, and expiry comes
 * from moving the clock forward. Where a certain answer or a count of requests is needed, the
 * holder is pointed at a fake HTTP server instead.
 */
#include <atomic>

#include "engine/core/Clock.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/accounts/session/SessionBootstrapCoordinator.h"
#include "support/EngineTest.h"
#include "support/FakeHttpServer.h"
#include "support/TestBackend.h"

using Holder = NakamaSessionHolder;
using enum SessionBootstrapOutcome;
using namespace testing;

namespace {

constexpr double kTokenLife = 30 * 86'400;
constexpr double kRefreshLife = 365 * 86'400;
constexpr auto kRecordKey = ProtectedSessionCredentialStore::kKey;

class StoredSession : public EngineTest {
protected:
    StoredSession() { Holder::ConfigureClient(client); }

    // Signs in on the server without telling the holder; SignIn() also makes the session the held
    // one and stores its tokens.
    backend::SessionPtr Guest(std::string device = "device") {
        return Finish(client->SignInWithDevice(std::move(device), backend::IfUnknown::Create));
    }

    backend::SessionPtr SignIn(std::string device = "device") {
        Holder::SetSession(Guest(std::move(device)));
        Holder::SaveTokens();
        return Holder::Session();
    }

    static void StoreLegacyPair(const backend::SessionPtr& session) {
        Preferences::SetString("NakamaToken", session->authToken);
        Preferences::SetString("NakamaRefreshToken", session->refreshToken);
    }

    static SessionBootstrapOutcome Restore(std::string expectedUserId = "") {
        return Finish(Holder::RestoreSessionAsync(std::move(expectedUserId))).Outcome;
    }

    // Reads through a store of its own, so it shows what was really written and not what the
    // holder remembers.
    static std::optional<SessionCredentialEnvelope> Record() {
        return ProtectedSessionCredentialStore().Read().Envelope;
    }

    TestBackend server;
    std::shared_ptr<backend::Client> client = BackendClientFor(server.Port());
};

TEST_F(StoredSession, IsRestoredThenRefreshedThenGivenUpAsTimePasses) {
    EXPECT_EQ(Restore(), FirstLaunch);
    const auto session = SignIn();
    const int64_t createdAt = Record()->createdAtUnixSeconds;
    Holder::DetachSession();
    // A protected record names its own user, so an expected id that differs does not stop it. The
    // legacy pair further down is stricter.
    EXPECT_EQ(Restore("somebody else"), Restored);
    EXPECT_EQ(Holder::UserId(), session->userId);

    Clock::Advance(kTokenLife);
    EXPECT_EQ(Restore(), Refreshed);
    // The refresh replaces the tokens but keeps the user and the time of creation.
    EXPECT_THAT(Record().value(), FieldsAre(1, session->userId, Ne(session->authToken), _, createdAt));

    Clock::Advance(kRefreshLife);
    EXPECT_EQ(Restore(), AuthenticationRequired);
    EXPECT_FALSE(Holder::Session() || Holder::HasStoredCredentials());
}

TEST_F(StoredSession, OnlyARefusalOfTheRefreshTokenEndsIt) {
    const std::pair<int, SessionBootstrapOutcome> outcomes[] = {{429, OfflineLocked},
                                                                {500, OfflineLocked},
                                                                {404, OfflineLocked},
                                                                {401, AuthenticationRequired},
                                                                {403, AuthenticationRequired}};
    for (const auto& [status, outcome] : outcomes) {
        SignIn();
        Clock::Advance(kTokenLife);
        const FakeHttpServer refusing([&](const std::string&) { return HttpAnswer(status, "{}"); });
        Holder::ConfigureClient(BackendClientFor(refusing.Port()));
        EXPECT_EQ(Restore(), outcome) << status;
        EXPECT_EQ(Holder::Session() && Record(), outcome == OfflineLocked) << status;
    }
}

TEST_F(StoredSession, AnUnusableRecordIsClearedAndAsksForALogin) {
    const auto session = Guest();
    // The tokens are genuine but belong to another user than the record names, which must be
    // enough to reject it.
    const std::string foreign =
        SessionCredentialCodec::Serialize({1, "other", session->authToken, session->refreshToken, 1});
    for (const std::string& text : {std::string(), std::string("{"), std::string(R"({"schemaVersion":2})"), foreign}) {
        CredentialStore::Write(kRecordKey, text);
        EXPECT_EQ(Restore(), AuthenticationRequired) << text;
        EXPECT_FALSE(CredentialStore::Has(kRecordKey));
    }
    SignIn();
    // Without its key the record is still there but cannot be read, so it is reported as corrupt
    // and not as a first launch.
    files::Remove(DataFolder() / "credentials.key");
    EXPECT_EQ(Finish(Holder::RestoreSessionAsync("")).Reason, "Stored session envelope is corrupt.");
}

TEST_F(StoredSession, WhatEarlyVersionsLeftInThePreferencesMovesToTheProtectedStore) {
    const auto session = Guest();
    StoreLegacyPair(session);
    // The legacy pair carries no user id beside its tokens, so it has to fit the expected one. A
    // mismatch must leave it in place, or the next line would have nothing to restore.
    EXPECT_EQ(Restore("somebody else"), AuthenticationRequired);
    EXPECT_EQ(Restore(session->userId), Restored);
    EXPECT_FALSE(Preferences::Has("NakamaToken"));

    const std::string record = SessionCredentialCodec::Serialize(Record().value());
    Holder::ClearTokens();
    Preferences::SetString(kRecordKey, record);
    EXPECT_EQ(Restore(), Restored);
    EXPECT_FALSE(Preferences::Has(kRecordKey));

    Holder::ClearTokens();
    // A refresh token without its auth token is no usable pair; it asks for a login and is cleared
    // away.
    Preferences::SetString("NakamaRefreshToken", session->refreshToken);
    EXPECT_EQ(Restore(), AuthenticationRequired);
    EXPECT_FALSE(Holder::HasStoredCredentials());
}

TEST_F(StoredSession, FollowsTheClientsOwnRefreshOnlyForTheHeldUser) {
    const auto stranger = Guest("another device");
    const auto session = SignIn();
    // A minute before expiry the client refreshes by itself during a request. The stranger's new
    // tokens must not reach the holder; those of the held user must replace both session and
    // record.
    Clock::Advance(kTokenLife - 60);
    Finish(client->ReadAccount(stranger));
    EXPECT_EQ(Holder::Session(), session);
    Finish(client->ReadAccount(session));
    EXPECT_THAT(Record()->authToken, AllOf(Ne(session->authToken), Holder::Session()->authToken));

    Holder::ClearTokens();
    Finish(client->ReadAccount(session));
    EXPECT_FALSE(Holder::Session() || Record());
}

TEST_F(StoredSession, ALateRefreshAnswerNeitherRevivesNorClearsAnything) {
    const auto next = Guest("another device");
    const auto leaving = SignIn();
    // Left unfinished on purpose: the tokens are cleared before the answer arrives, so even a
    // granted refresh has to return false and store nothing.
    const Task<bool> granted = Holder::RefreshSessionAsync();
    Holder::ClearTokens();
    EXPECT_FALSE(Finish(granted));
    EXPECT_FALSE(Holder::Session() || Record());

    // With the account gone the server refuses the refresh. By then another user is held, whose
    // record this late refusal must not clear.
    Finish(client->DeleteAccount(leaving));
    Holder::SetSession(leaving);
    const Task<bool> refused = Holder::RefreshSessionAsync();
    Holder::SetSession(next);
    Holder::SaveTokens();
    EXPECT_FALSE(Finish(refused));
    EXPECT_EQ(Record().value().userId, next->userId);
}

TEST_F(StoredSession, OverlappingRefreshesRunInTurn) {
    const auto session = SignIn();
    std::atomic<int> withFirstToken = 0;
    const FakeHttpServer proxy([&](const std::string& request) {
        // Counts the requests that carry the first refresh token and passes them on to the real
        // backend. Two refreshes at once may use it only once; the second must wait and use the
        // token that the first was given.
        withFirstToken += request.find(session->refreshToken) != std::string::npos;
        return RawConnection(server.Port()).Send(request).ReadToEnd();
    });
    Holder::ConfigureClient(BackendClientFor(proxy.Port()));
    const std::array refreshes{Holder::RefreshSessionAsync(), Holder::RefreshSessionAsync()};
    EXPECT_TRUE(Finish(refreshes[0]) && Finish(refreshes[1]));
    EXPECT_EQ(withFirstToken, 1);
}

// A refusal during play ends the session at the next start, and keeps the account until then for its save slot.
TEST_F(StoredSession, ARefusalDuringPlayLeavesTheAccountHeldButSendsNothingMore) {
    const auto session = SignIn();
    std::atomic<int> requests = 0;
    const FakeHttpServer refusing([&](const std::string&) {
        ++requests;
        return HttpAnswer(401, "{}");
    });
    Holder::ConfigureClient(BackendClientFor(refusing.Port()));
    EXPECT_FALSE(Finish(Holder::RefreshSessionAsync()));
    // Fails without asking the server again, which is why the count stays at 1.
    EXPECT_FALSE(Finish(Holder::RefreshSessionAsync()));
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(Holder::IsSessionRefused());
    EXPECT_EQ(Holder::UserId(), session->userId);
    EXPECT_FALSE(Holder::Session() || Holder::HasStoredCredentials());

    Holder::ConfigureClient(client);
    EXPECT_EQ(SignIn("another device")->userId, Holder::UserId());
    EXPECT_FALSE(Holder::IsSessionRefused());
}

TEST_F(StoredSession, EachBackendKeepsItsOwn) {
    const auto useBackend = [this](std::string address) {
        Settings::Current().backendAddress = std::move(address);
        Holder::ConfigureClient(client);
    };
    const std::string address = fmt::format("127.0.0.1:{}", server.Port());
    useBackend(address);
    const auto there = SignIn("there");
    useBackend("");
    EXPECT_EQ(Restore(), FirstLaunch);
    const auto here = SignIn("here");

    // A leading space and the scheme make no difference to the name, so this address finds the
    // record stored under the bare one. The empty address keeps a separate record.
    for (const auto& [name, userId] : {std::pair{" http://" + address, there->userId}, {"", here->userId}}) {
        useBackend(name);
        EXPECT_EQ(Restore(), Restored) << name;
        EXPECT_EQ(Holder::UserId(), userId) << name;
    }
    // Without a port 7350 is filled in, which makes this a third backend with nothing stored.
    useBackend("127.0.0.1");
    EXPECT_EQ(Restore(), FirstLaunch);
    EXPECT_EQ(Holder::BackendName(), "127.0.0.1:7350");
}

}  // namespace
